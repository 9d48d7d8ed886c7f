#include "marrowlance/app/VfsScriptFileReloader.h"

#include <utility>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/concurrent/TaskScheduler.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Marrowlance {

namespace {

constexpr const char* kScriptReloaderLocation = "marrowlance/app/VfsScriptFileReloader";

std::uint32_t ScriptReloaderKey(Vant::UtfStringView path) { return Vant::StringHash(path).GetHash(); }

void ScriptReloaderRunOnTaskScheduler(std::function<void()> job) {
    Vant::TaskScheduler::GetDefaultExecutor().submit(std::move(job));
}

// One changed file, read, with the callback that takes it.
struct ScriptReloadItem {
    Vant::UtfString path;
    ScriptTableCallback callback;
    Vant::VfsReadResult result;
    std::shared_ptr<Vant::MemoryStream> stream = std::make_shared<Vant::MemoryStream>();
};

} // namespace

VfsScriptFileReloader& VfsScriptFileReloader::GetInstance() {
    return *Vant::GetSingletonRegistry()->GetOrCreate<VfsScriptFileReloader>();
}

VfsScriptFileReloader::VfsScriptFileReloader() = default;

VfsScriptFileReloader::~VfsScriptFileReloader() = default;

void VfsScriptFileReloader::AttachToVfs(Vant::Vfs& vfs) {
    if (m_vfs.load() == &vfs)
        return;
    DetachFromVfs();
    m_vfs.store(&vfs);
    vfs.AddListener(this);
}

void VfsScriptFileReloader::DetachFromVfs() {
    Vant::Vfs* vfs = m_vfs.load();
    if (!vfs)
        return;
    m_loader.reset();
    vfs->RemoveListener(this);
    m_vfs.store(nullptr);
}

void VfsScriptFileReloader::DetachFromVfs(Vant::Vfs& vfs) {
    if (m_vfs.load() == &vfs)
        DetachFromVfs();
}

void VfsScriptFileReloader::CreateFileLoader() {
    m_loader.reset();
    if (Vant::Vfs* vfs = m_vfs.load())
        m_loader = std::make_unique<Vant::VfsFileLoader>(*vfs);
}

void VfsScriptFileReloader::WaitForFileLoader() {
    if (m_loader)
        m_loader->WaitAll();
}

void VfsScriptFileReloader::DestroyFileLoader() { m_loader.reset(); }

bool VfsScriptFileReloader::LoadFile(Vant::UtfStringView path, ScriptTableCallback callback, bool watch) {
    if (!m_vfs.load()) {
        const Vant::UtfString line = "Data table \"" + Vant::UtfString(path) + "\" not loaded: no file system";
        Vant::Log(line.c_str(), kScriptReloaderLocation);
        return false;
    }
    if (!m_loader)
        CreateFileLoader();
    if (watch) {
        std::lock_guard lock(m_lock);
        auto [entry, added] = m_watched.try_emplace(ScriptReloaderKey(path), Watched{Vant::UtfString(path), callback});
        // The same file again takes the new callback; another path of the same hash keeps the first.
        if (!added && entry->second.path == path)
            entry->second.callback = callback;
    }
    const Vant::UtfString name(path);
    m_loader->Add(
        path,
        [name, callback](Vant::MemoryStream& stream) {
            DeliverScriptTableRead(name, Vant::VfsReadResult(), stream, callback);
        },
        [name, callback](const Vant::VfsResult& failure) {
            Vant::VfsReadResult result;
            result.SetResult(failure);
            Vant::MemoryStream nothing;
            DeliverScriptTableRead(name, result, nothing, callback);
        });
    return true;
}

bool VfsScriptFileReloader::IsWatched(Vant::UtfStringView path) const {
    std::lock_guard lock(m_lock);
    const auto found = m_watched.find(ScriptReloaderKey(path));
    return found != m_watched.end() && found->second.path == path;
}

void VfsScriptFileReloader::SetJobRunner(JobRunner runner) {
    std::lock_guard lock(m_lock);
    m_runner = std::move(runner);
}

void VfsScriptFileReloader::OnFilesChanged(const Vant::UtfString* paths, const Vant::VfsFileInfo*, std::size_t count) {
    Vant::Vfs* vfs = m_vfs.load();
    if (!vfs)
        return;
    auto items = std::make_shared<Vant::Vector<ScriptReloadItem>>();
    JobRunner runner;
    {
        std::lock_guard lock(m_lock);
        for (std::size_t i = 0; i < count; ++i) {
            const auto found = m_watched.find(ScriptReloaderKey(paths[i]));
            if (found == m_watched.end())
                continue;
            ScriptReloadItem& item = items->emplace_back();
            item.path = paths[i];
            item.callback = found->second.callback;
        }
        runner = m_runner;
    }
    if (items->empty())
        return;
    // Read here, on the file system's thread, so that the job needs nothing of the file system.
    for (ScriptReloadItem& item : *items)
        item.result.SetResult(vfs->ReadSync(item.path, *item.stream));
    std::function<void()> job = [items] {
        for (ScriptReloadItem& item : *items) {
            item.stream->Seek(0, 0);
            DeliverScriptTableRead(item.path, item.result, *item.stream, item.callback);
        }
    };
    if (runner)
        runner(std::move(job));
    else
        ScriptReloaderRunOnTaskScheduler(std::move(job));
}

} // namespace Marrowlance
