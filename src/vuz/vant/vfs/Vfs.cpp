#include "vuz/vant/vfs/Vfs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/vfs/VfsArchive.h"
#include "vuz/vant/vfs/VfsChangeSet.h"
#include "vuz/vant/vfs/VfsFileInfo.h"
#include "vuz/vant/vfs/VfsListener.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"
#include "vuz/vant/vfs/VfsMountStructure.h"
#include "vuz/vant/vfs/VfsPathIndex.h"

namespace Vant {
namespace {

// Paths as the file system keys them: "/" between components.
UtfString NormalizePath(UtfStringView path) {
    UtfString normalized(path);
    for (std::size_t i = 0; i < normalized.size(); ++i) {
        if (normalized[i] == '\\')
            normalized[i] = '/';
    }
    return normalized;
}

// Where a visible path came from before and after a change of the tree.
struct Source {
    bool m_present = false;
    std::size_t m_mount = 0;
    VfsFileInfo m_info;
};

} // namespace

class Vfs::Impl {
public:
    using Serve = std::function<void(bool cancelled)>;

    struct ListenerRecord {
        VfsListener* m_listener;
        ListenerFilter m_filter;
    };

    struct Notifications {
        Vector<UtfString> m_addedPaths, m_changedPaths, m_removedPaths;
        Vector<VfsFileInfo> m_addedInfos, m_changedInfos, m_removedInfos;
    };

    Impl() {
        PublishCache();
        m_running.store(true);
        m_thread = std::thread([this] { WorkerLoop(); });
    }

    ~Impl() {
        m_running.store(false);
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_wake.notify_all();
        }
        m_thread.join();
        std::deque<Serve> left;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_stopped = true;
            left.swap(m_queue);
        }
        for (Serve& serve : left)
            serve(true);
    }

    void WorkerLoop() {
        m_threadId.store(std::this_thread::get_id());
        SetThreadName("Vfs");
        while (m_running.load())
            Pass();
    }

    void Pass() {
        {
            ProfilerScope scope("VisitArchives");
            UpdateArchives();
        }
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            if (m_queue.empty()) {
                ProfilerScope scope("VfsSleep");
                m_wake.wait_for(lock, std::chrono::milliseconds(3));
                return;
            }
        }
        while (ServeOne()) {
        }
    }

    bool ServeOne() {
        Serve serve;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty())
                return false;
            serve = std::move(m_queue.front());
            m_queue.pop_front();
        }
        serve(false);
        return true;
    }

    void Post(Serve serve) {
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (!m_stopped) {
                m_queue.push_back(std::move(serve));
                m_wake.notify_one();
                return;
            }
        }
        serve(true);
    }

    bool IsVfsThread() const { return m_threadId.load() == std::this_thread::get_id(); }

    void MarkDone(std::atomic<bool>& done) {
        {
            std::lock_guard<std::mutex> lock(m_doneMutex);
            done.store(true);
        }
        m_doneCondition.notify_all();
    }

    void Wait(std::atomic<bool>& done) {
        if (IsVfsThread()) {
            // The request is queued behind the one being served: serve the queue up to it.
            while (!done.load()) {
                if (!ServeOne())
                    std::this_thread::yield();
            }
            return;
        }
        std::unique_lock<std::mutex> lock(m_doneMutex);
        while (!done.load())
            m_doneCondition.wait_for(lock, std::chrono::microseconds(500));
    }

    template <class Work> VfsResult RunAndWait(Work work) {
        std::atomic<bool> done{false};
        VfsResult result;
        Post([&](bool cancelled) {
            result = cancelled ? VfsResult::FromByteCode(VfsResult::kShutDown) : work();
            MarkDone(done);
        });
        Wait(done);
        return result;
    }

    // On the thread: which archive supplies each path now.
    Source Lookup(UtfStringView path) const {
        Source source;
        UtfString inner;
        source.m_present = m_structure.Find(path, source.m_mount, inner, source.m_info);
        return source;
    }

    // Rebuilds the tree and tells the listeners how the given paths changed.
    template <class Change> void ChangeTree(const Vector<UtfString>& paths, Change change) {
        Vector<Source> before;
        before.reserve(paths.size());
        for (const UtfString& path : paths)
            before.push_back(Lookup(path));
        change();
        m_structure.Rebuild();
        PublishCache();
        Notifications out;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const Source after = Lookup(paths[i]);
            if (!before[i].m_present && after.m_present) {
                out.m_addedPaths.push_back(paths[i]);
                out.m_addedInfos.push_back(after.m_info);
            } else if (before[i].m_present && !after.m_present) {
                out.m_removedPaths.push_back(paths[i]);
                out.m_removedInfos.push_back(before[i].m_info);
            } else if (before[i].m_present && after.m_present &&
                       (before[i].m_mount != after.m_mount || before[i].m_info != after.m_info)) {
                out.m_changedPaths.push_back(paths[i]);
                out.m_changedInfos.push_back(after.m_info);
            }
        }
        Notify(out);
    }

    // Visible paths of archive paths, each once.
    static void AddVisible(Vector<UtfString>& paths, UnorderedSet<std::uint32_t>& seen, UtfStringView mountPoint,
                           UtfStringView inner) {
        UtfString visible(mountPoint);
        PathUtils::Combine(visible, inner);
        if (seen.insert(VfsPathIndex::HashPath(visible)).second)
            paths.push_back(std::move(visible));
    }

    void UpdateArchives() {
        Vector<UtfString> paths;
        UnorderedSet<std::uint32_t> seen;
        for (const VfsMountEntry& mount : m_structure.GetMounts()) {
            VfsChangeSet changes;
            mount.m_archive->Update(changes);
            for (const Vector<UtfString>* list : {&changes.m_added, &changes.m_changed, &changes.m_removed}) {
                for (const UtfString& path : *list)
                    AddVisible(paths, seen, mount.m_mountPoint, path);
            }
        }
        if (!paths.empty())
            ChangeTree(paths, [] {});
    }

    VfsResult MountNow(const Vector<VfsMountEntry>& entries) {
        VfsResult first;
        Vector<VfsMountEntry> opened;
        Vector<UtfString> paths;
        UnorderedSet<std::uint32_t> seen;
        for (const VfsMountEntry& entry : entries) {
            if (!entry.m_archive)
                continue;
            const VfsResult result = entry.m_archive->Open();
            if (!result.Succeeded()) {
                if (first.Succeeded())
                    first = result;
                continue;
            }
            VfsMountEntry normalized{NormalizePath(entry.m_mountPoint), entry.m_archive};
            for (const UtfString& path : entry.m_archive->GetIndex().GetPaths())
                AddVisible(paths, seen, normalized.m_mountPoint, path);
            opened.push_back(std::move(normalized));
        }
        ChangeTree(paths, [&] {
            for (const VfsMountEntry& entry : opened)
                m_structure.Add(entry);
        });
        return first;
    }

    void PublishCache() {
        SharedPtr<const VfsPathIndex> cache(std::make_shared<const VfsPathIndex>(m_structure.GetIndex()));
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        m_cache = std::move(cache);
    }

    SharedPtr<const VfsPathIndex> GetCache() const {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        return m_cache;
    }

    void Notify(const Notifications& out) {
        if (out.m_addedPaths.empty() && out.m_changedPaths.empty() && out.m_removedPaths.empty())
            return;
        // A listener may add or remove listeners while it is told: work on a copy and skip the
        // ones that left meanwhile.
        const Vector<ListenerRecord> listeners = m_listeners;
        for (const ListenerRecord& record : listeners) {
            Deliver(record, out.m_addedPaths, out.m_addedInfos, &VfsListener::DispatchFilesAdded);
            Deliver(record, out.m_changedPaths, out.m_changedInfos, &VfsListener::DispatchFilesChanged);
            Deliver(record, out.m_removedPaths, out.m_removedInfos, &VfsListener::DispatchFilesRemoved);
        }
    }

    bool IsListening(VfsListener* listener) const {
        for (const ListenerRecord& record : m_listeners) {
            if (record.m_listener == listener)
                return true;
        }
        return false;
    }

    template <class Hook>
    void Deliver(const ListenerRecord& record, const Vector<UtfString>& paths, const Vector<VfsFileInfo>& infos,
                 Hook hook) {
        if (paths.empty() || !IsListening(record.m_listener))
            return;
        if (!record.m_filter) {
            (record.m_listener->*hook)(paths.data(), infos.data(), paths.size());
            return;
        }
        Vector<UtfString> keptPaths;
        Vector<VfsFileInfo> keptInfos;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (record.m_filter(paths[i])) {
                keptPaths.push_back(paths[i]);
                keptInfos.push_back(infos[i]);
            }
        }
        if (!keptPaths.empty())
            (record.m_listener->*hook)(keptPaths.data(), keptInfos.data(), keptPaths.size());
    }

    VfsResult ReadNow(UtfStringView path, MemoryStream& stream) {
        std::size_t mount = 0;
        UtfString inner;
        VfsFileInfo info;
        if (!m_structure.Find(NormalizePath(path), mount, inner, info)) {
            stream.Reset();
            return VfsResult::FromByteCode(VfsResult::kNotFound);
        }
        return m_structure.GetMounts()[mount].m_archive->ReadFile(inner, stream);
    }

    void ReadAtNow(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                   std::uint64_t offset) {
        std::size_t mount = 0;
        UtfString inner;
        VfsFileInfo info;
        result.SetBytesRead(0);
        if (!m_structure.Find(NormalizePath(path), mount, inner, info)) {
            result.SetResult(VfsResult::FromByteCode(VfsResult::kNotFound));
            return;
        }
        m_structure.GetMounts()[mount].m_archive->ReadAt(result, inner, destination, count, offset);
    }

    std::atomic<bool> m_running{false};
    std::atomic<std::thread::id> m_threadId{};
    std::thread m_thread;
    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::deque<Serve> m_queue;
    bool m_stopped = false;
    std::mutex m_doneMutex;
    std::condition_variable m_doneCondition;

    // Touched on the file system's thread only.
    VfsMountStructure m_structure;
    Vector<ListenerRecord> m_listeners;

    mutable std::mutex m_cacheMutex;
    SharedPtr<const VfsPathIndex> m_cache;
};

Vfs::Vfs() : m_impl(std::make_unique<Impl>()) { GetVfsLoadOrderVariable(); }

Vfs::~Vfs() = default;

void Vfs::Mount(const Vector<VfsMountEntry>& entries, MountCompletion completion) {
    Impl* impl = m_impl.get();
    impl->Post([impl, entries, completion = std::move(completion)](bool cancelled) {
        const VfsResult result = cancelled ? VfsResult::FromByteCode(VfsResult::kShutDown) : impl->MountNow(entries);
        if (completion)
            completion(result);
    });
}

VfsResult Vfs::MountSync(const Vector<VfsMountEntry>& entries) {
    Impl* impl = m_impl.get();
    return impl->RunAndWait([impl, &entries] { return impl->MountNow(entries); });
}

VfsResult Vfs::MountSync(UtfStringView prefix, const SharedPtr<VfsArchive>& archive) {
    Vector<VfsMountEntry> entries;
    entries.push_back(VfsMountEntry{UtfString(prefix), archive});
    return MountSync(entries);
}

VfsResult Vfs::ReadSync(UtfStringView path, MemoryStream& stream) {
    Impl* impl = m_impl.get();
    return impl->RunAndWait([impl, path, &stream] { return impl->ReadNow(path, stream); });
}

void Vfs::ReadAsync(UtfStringView path, MemoryStream& stream, ReadCompletion completion) {
    Impl* impl = m_impl.get();
    impl->Post([impl, owned = UtfString(path), &stream, completion = std::move(completion)](bool cancelled) {
        VfsReadResult read;
        if (cancelled) {
            stream.Reset();
            read.SetResult(VfsResult::FromByteCode(VfsResult::kShutDown));
        } else {
            read.SetResult(impl->ReadNow(owned, stream));
            read.SetBytesRead(static_cast<std::uint32_t>(std::min<std::int64_t>(stream.GetSize(), UINT32_MAX)));
        }
        if (completion)
            completion(read);
    });
}

void Vfs::ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                 std::uint64_t offset) {
    Impl* impl = m_impl.get();
    const VfsResult outcome = impl->RunAndWait([&] {
        impl->ReadAtNow(result, path, destination, count, offset);
        return result.GetResult();
    });
    result.SetResult(outcome);
}

bool Vfs::GetFileInfo(UtfStringView path, VfsFileInfo& info) const {
    const SharedPtr<const VfsPathIndex> cache = m_impl->GetCache();
    const std::int64_t position = cache->Find(NormalizePath(path));
    if (position < 0)
        return false;
    info = cache->GetInfo(static_cast<std::size_t>(position));
    return true;
}

void Vfs::ListAllFiles(Vector<UtfString>& paths) {
    Impl* impl = m_impl.get();
    impl->RunAndWait([impl, &paths] {
        const Vector<UtfString>& all = impl->m_structure.GetIndex().GetPaths();
        paths.assign(all.begin(), all.end());
        return VfsResult();
    });
}

Vfs::VfsDirectoryStructureCache Vfs::ListFiles() const { return m_impl->GetCache(); }

void Vfs::AddListener(VfsListener* listener, ListenerFilter filter) {
    Impl* impl = m_impl.get();
    impl->Post([impl, listener, filter = std::move(filter)](bool cancelled) {
        if (!cancelled && listener && !impl->IsListening(listener))
            impl->m_listeners.push_back(Impl::ListenerRecord{listener, filter});
    });
}

void Vfs::RemoveListener(VfsListener* listener, ListenerFilter) {
    Impl* impl = m_impl.get();
    impl->RunAndWait([impl, listener] {
        auto& listeners = impl->m_listeners;
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->m_listener == listener) {
                listeners.erase(it);
                break;
            }
        }
        return VfsResult();
    });
}

bool Vfs::IsVfsThread() const { return m_impl->IsVfsThread(); }

void Vfs::Pump() {
    while (m_impl->ServeOne()) {
    }
}

} // namespace Vant
