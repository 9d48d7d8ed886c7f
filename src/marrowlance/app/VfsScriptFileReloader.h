#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "marrowlance/app/ScriptTableRead.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/vfs/VfsListener.h"
#include "vuz/vant/vfs/VfsRequestBatch.h"

namespace Vant {
class Vfs;
}

namespace Marrowlance {

// Loads the game's script data tables through the file system and reads the watched ones again
// when their files change while the game runs.
//
// The first load goes through a file loader that its owner waits for: the tables' callbacks then run
// on the owner's thread, in the order the files were queued. A change notification comes on the file
// system's thread: the changed watched files are read there, and their callbacks run afterwards as
// one job elsewhere (the task scheduler unless told otherwise), so the job holds no reference to the
// file system. A file that cannot be read is logged with its name and its callback does not run, so
// its table keeps what it held.
class VfsScriptFileReloader final : public Vant::VfsListener {
public:
    // Runs a job without waiting for it.
    using JobRunner = std::function<void(std::function<void()> job)>;

    // The process-wide reloader, made on first use.
    static VfsScriptFileReloader& GetInstance();

    VfsScriptFileReloader();
    ~VfsScriptFileReloader() override;
    VfsScriptFileReloader(const VfsScriptFileReloader&) = delete;
    VfsScriptFileReloader& operator=(const VfsScriptFileReloader&) = delete;

    // Reads go through this file system from now on; the reloader also starts listening to it for
    // changed files (once per file system), and stops listening to the one before. The owner of a
    // file system detaches the reloader from it before the file system goes.
    void AttachToVfs(Vant::Vfs& vfs);
    // Stops listening; queued loads are dropped.
    void DetachFromVfs();
    // The same when attached to this file system; otherwise nothing.
    void DetachFromVfs(Vant::Vfs& vfs);
    Vant::Vfs* GetVfs() const { return m_vfs.load(); }

    // A new, empty file loader over the attached file system (replacing one still held).
    void CreateFileLoader();
    // Reads everything queued and runs the callbacks on the calling thread, in queue order.
    void WaitForFileLoader();
    void DestroyFileLoader();
    // Null before CreateFileLoader and after DestroyFileLoader.
    Vant::VfsFileLoader* GetFileLoader() { return m_loader.get(); }

    // Queues a read of the file on the file loader (made when there is none); its callback gets the
    // bytes when the loader is waited for. With `watch` the callback is also kept, under the
    // file's path hash, and runs again with the new bytes whenever the file changes. False (and
    // logged) when no file system is attached.
    bool LoadFile(Vant::UtfStringView path, ScriptTableCallback callback, bool watch);
    bool IsWatched(Vant::UtfStringView path) const;

    // Where reload jobs run; an empty runner restores the task scheduler.
    void SetJobRunner(JobRunner runner);

    void OnFilesChanged(const Vant::UtfString* paths, const Vant::VfsFileInfo* infos, std::size_t count) override;

private:
    struct Watched {
        Vant::UtfString path;
        ScriptTableCallback callback;
    };

    std::atomic<Vant::Vfs*> m_vfs{nullptr};
    std::unique_ptr<Vant::VfsFileLoader> m_loader;
    mutable std::mutex m_lock; // the watch table and the runner: changes arrive on the file system's thread
    Vant::UnorderedMap<std::uint32_t, Watched> m_watched;
    JobRunner m_runner;
};

} // namespace Marrowlance
