#include "vuz/vant/resource/ResourceManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <utility>

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/ProfilerThreadScope.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/concurrent/ThreadHelpers.h"
#include "vuz/vant/resource/GloamResourceListener.h"
#include "vuz/vant/resource/ResourceLoadQueue.h"
#include "vuz/vant/resource/ResourceManagerListener.h"
#include "vuz/vant/resource/ResourceRequestQueue.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsListener.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Vant {
namespace {

constexpr const char* kResourceManagerLocation = "vuz/vant/resource/ResourceManager";
// Read buffers larger than this go back to the allocator rather than to the pool.
constexpr std::int64_t kLargestKeptBuffer = 1 << 20;
constexpr std::uint32_t kInitializeWaitPeriod = 1000;

// The manager whose thread this is, if any.
thread_local const void* t_ownerOfThread = nullptr;
// The loads running on this thread, innermost last: waiting for one of them would never end.
thread_local Vector<const Resource*> t_loadsOnThread;

// Requests that plugins make while a file notification is passed around them: they join the queue
// together once every plugin has heard of it, so that none runs before the requests of the
// extensions it depends on are queued.
struct StagedRequest {
    ResourceRequestKind m_kind;
    ResourcePlugin* m_plugin;
    UtfString m_path;
};
struct Staging {
    const void* m_owner = nullptr;
    Vector<StagedRequest> m_requests;
};
thread_local Staging* t_staging = nullptr;

void LogError(const char* format, UtfStringView name, const char* detail = nullptr) {
    UtfString text(name);
    UtfString message =
        detail ? UtfString::Format(format, text.c_str(), detail) : UtfString::Format(format, text.c_str());
    Log(message.c_str(), kResourceManagerLocation);
}

// Runs a plugin operation; a false result or an exception is logged against the file or
// resource name and gives false.
template <class Operation> bool Guard(const char* action, UtfStringView name, Operation&& operation) {
    try {
        if (operation())
            return true;
        UtfString message = UtfString::Format("ERROR: failed to %s `%s`", action, UtfString(name).c_str());
        Log(message.c_str(), kResourceManagerLocation);
    } catch (const std::exception& error) {
        UtfString message =
            UtfString::Format("ERROR: failed to %s `%s`: %s", action, UtfString(name).c_str(), error.what());
        Log(message.c_str(), kResourceManagerLocation);
    } catch (...) {
        UtfString message =
            UtfString::Format("ERROR: failed to %s `%s`: unknown exception", action, UtfString(name).c_str());
        Log(message.c_str(), kResourceManagerLocation);
    }
    return false;
}

} // namespace

class ResourceManager::Impl {
public:
    // The manager's one listener of the file system: it tells the registered plugins.
    class FileListener : public VfsListener {
    public:
        explicit FileListener(Impl& impl) : m_impl(impl) {}
        void DispatchFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override {
            m_impl.DispatchFiles(&VfsListener::DispatchFilesAdded, paths, infos, count);
        }
        void DispatchFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override {
            m_impl.DispatchFiles(&VfsListener::DispatchFilesChanged, paths, infos, count);
        }
        void DispatchFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override {
            m_impl.DispatchFiles(&VfsListener::DispatchFilesRemoved, paths, infos, count);
        }

    private:
        Impl& m_impl;
    };

    Impl() : m_fileListener(*this) {}

    ~Impl() { StopThreads(); }

    using Dispatch = void (VfsListener::*)(const UtfString*, const VfsFileInfo*, std::size_t);

    void DispatchFiles(Dispatch dispatch, const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
        Staged([&] {
            for (ResourcePlugin* plugin : GetPlugins()) {
                if (plugin->IsRegistered())
                    (plugin->*dispatch)(paths, infos, count);
            }
        });
    }

    // The requests that the plugins make inside join the queue together at the end.
    template <class Work> void Staged(Work work) {
        Staging staging;
        staging.m_owner = this;
        Staging* outer = t_staging;
        t_staging = &staging;
        try {
            work();
        } catch (...) {
            t_staging = outer;
            QueueRequests(staging.m_requests);
            throw;
        }
        t_staging = outer;
        QueueRequests(staging.m_requests);
    }

    // Plugins.

    ResourcePlugin* FindPlugin(TypeHash type) const {
        std::shared_lock<std::shared_mutex> lock(m_pluginLock);
        auto found = m_pluginsByType.find(ToUint(type));
        return found == m_pluginsByType.end() ? nullptr : found->second;
    }

    Vector<ResourcePlugin*> GetPlugins() const {
        std::shared_lock<std::shared_mutex> lock(m_pluginLock);
        Vector<ResourcePlugin*> plugins;
        for (const UniquePtr<ResourcePlugin>& plugin : m_plugins)
            plugins.push_back(plugin.get());
        return plugins;
    }

    // Threads.

    void StartThreads(std::uint32_t workerCount) {
        {
            std::lock_guard<Lock> lock(m_workLock);
            m_stopping = false;
        }
        try {
            for (std::uint32_t i = 0; i < workerCount; ++i)
                m_threads.emplace_back([this] { WorkerLoop(); });
            m_threads.emplace_back([this] { LoadWorkerLoop(); });
            m_threads.emplace_back([this] { NotifyWorkerLoop(); });
        } catch (...) {
            StopThreads();
            throw;
        }
    }

    void StopThreads() {
        {
            std::lock_guard<Lock> lock(m_workLock);
            m_stopping = true;
        }
        m_workerWake.notify_all();
        m_loadWorkerWake.notify_all();
        m_notifyWake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

    void WorkerLoop() {
        SetThreadName("ResourceWorker");
        t_ownerOfThread = this;
        std::unique_lock<Lock> lock(m_workLock);
        while (!m_stopping) {
            ResourceRequest request;
            if (m_requests.Take(request)) {
                lock.unlock();
                Serve(request);
                lock.lock();
                m_requests.Finish(request);
                --m_pending;
                // Requests that waited for this one's kind may run now.
                if (m_requests.GetQueuedCount() != 0 && m_sleepingWorkers != 0)
                    m_workerWake.notify_all();
                continue;
            }
            if (SharedPtr<Resource> load = m_loads.TakeReady()) {
                lock.unlock();
                const LoadOutcome outcome = ExecuteLoad(load);
                lock.lock();
                FinishLoadLocked(load, outcome);
                continue;
            }
            ++m_sleepingWorkers;
            m_workerWake.wait(lock);
            --m_sleepingWorkers;
        }
    }

    void LoadWorkerLoop() {
        SetThreadName("ResourceLoadWorker");
        t_ownerOfThread = this;
        std::unique_lock<Lock> lock(m_workLock);
        while (!m_stopping) {
            if (SharedPtr<Resource> load = m_loads.TakeReady()) {
                lock.unlock();
                LoadOutcome outcome;
                {
                    ProfilerThreadScope frame("ResourceLoadWorker");
                    outcome = ExecuteLoad(load);
                }
                lock.lock();
                FinishLoadLocked(load, outcome);
                continue;
            }
            m_loadWorkerSleeping = true;
            m_loadWorkerWake.wait(lock);
            m_loadWorkerSleeping = false;
        }
    }

    void NotifyWorkerLoop() {
        SetThreadName("ResourceLoadNotifyWorker");
        t_ownerOfThread = this;
        std::unique_lock<Lock> lock(m_workLock);
        while (!m_stopping) {
            if (!m_notifications.empty()) {
                SharedPtr<Resource> resource = std::move(m_notifications.front());
                m_notifications.pop_front();
                lock.unlock();
                if (ResourcePlugin* plugin = FindPlugin(resource->GetResourceTypeHash())) {
                    Guard("post-process", resource->GetName(), [&] {
                        plugin->NotifyResourceLoaded(resource);
                        return true;
                    });
                }
                resource.reset();
                lock.lock();
                --m_pending;
                continue;
            }
            m_notifyWake.wait(lock);
        }
    }

    // Call with the work lock held, after loads became ready or finished. A caller that goes on
    // to take a ready load itself keeps one. Only threads that wait are woken, and workers only
    // for a load nobody takes: a wake-up costs a system call.
    void WakeForLoads(bool keepingOne) {
        if (m_loads.GetReadyCount() > (keepingOne ? 1u : 0u)) {
            if (m_loadWorkerSleeping)
                m_loadWorkerWake.notify_one();
            else if (m_sleepingWorkers != 0)
                m_workerWake.notify_one();
        }
        if (m_loadWaiters != 0)
            m_loadsChanged.notify_all();
    }

    // Requests.

    void QueueRequest(ResourceRequestKind kind, ResourcePlugin* plugin, UtfStringView path) {
        if (t_staging && t_staging->m_owner == this) {
            t_staging->m_requests.push_back(StagedRequest{kind, plugin, UtfString(path)});
            return;
        }
        Vector<StagedRequest> one;
        one.push_back(StagedRequest{kind, plugin, UtfString(path)});
        QueueRequests(one);
    }

    void QueueRequests(const Vector<StagedRequest>& staged) {
        if (staged.empty())
            return;
        struct Prepared {
            std::uint32_t m_extension;
            Vector<std::uint32_t> m_dependencies;
            bool m_concurrent;
        };
        Vector<Prepared> prepared;
        prepared.reserve(staged.size());
        for (const StagedRequest& request : staged) {
            const std::uint32_t extension = ResourcePlugin::HashExtensionOf(request.m_path);
            prepared.push_back(Prepared{extension, request.m_plugin->GetExtensionDependencies(extension),
                                        request.m_plugin->HasFlag(ResourcePlugin::kFlagConcurrentParse)});
        }
        std::lock_guard<Lock> lock(m_workLock);
        for (std::size_t i = 0; i < staged.size(); ++i) {
            m_requests.Push(staged[i].m_kind, staged[i].m_plugin, staged[i].m_path, prepared[i].m_extension,
                            prepared[i].m_dependencies, prepared[i].m_concurrent);
        }
        m_pending += static_cast<std::int64_t>(staged.size());
        if (m_sleepingWorkers != 0) {
            if (staged.size() == 1)
                m_workerWake.notify_one();
            else
                m_workerWake.notify_all();
        }
    }

    void Serve(const ResourceRequest& request) {
        ResourcePlugin* plugin = request.m_plugin;
        const UtfString& path = request.m_path;
        if (request.m_kind == ResourceRequestKind::Remove) {
            Guard("remove the resources of", path, [&] {
                plugin->OnFileRemoved(path);
                return true;
            });
            return;
        }
        std::unique_ptr<MemoryStream> buffer = AcquireBuffer();
        if (ReadFile(path, *buffer)) {
            const bool reparse = request.m_kind == ResourceRequestKind::Reparse;
            auto parse = [&] {
                ProfilerScope scope(reparse ? "Modify" : "Parse");
                Guard(reparse ? "reparse" : "parse", path,
                      [&] { return reparse ? plugin->Reparse(*buffer, path) : plugin->Parse(*buffer, path, false); });
                Guard("flush after", path, [&] {
                    plugin->Flush();
                    return true;
                });
            };
            if (plugin->HasFlag(ResourcePlugin::kFlagConcurrentParse)) {
                parse();
            } else {
                ProfilerScope scope("Mutex");
                std::lock_guard<std::mutex> lock(plugin->GetParseLock());
                parse();
            }
        }
        ReleaseBuffer(std::move(buffer));
    }

    bool ReadFile(UtfStringView path, MemoryStream& stream) {
        if (!m_vfs) {
            LogError("ERROR: no file system to read `%s` from", path);
            return false;
        }
        const VfsResult result = m_vfs->ReadSync(path, stream);
        if (!result.Succeeded()) {
            LogError("ERROR: cannot read `%s`: %s", path, result.ToText());
            return false;
        }
        stream.Seek(0, 0);
        return true;
    }

    std::unique_ptr<MemoryStream> AcquireBuffer() {
        {
            std::lock_guard<std::mutex> lock(m_bufferLock);
            if (!m_buffers.empty()) {
                std::unique_ptr<MemoryStream> buffer = std::move(m_buffers.back());
                m_buffers.pop_back();
                return buffer;
            }
        }
        return std::make_unique<MemoryStream>();
    }

    void ReleaseBuffer(std::unique_ptr<MemoryStream> buffer) {
        if (!buffer || buffer->GetCapacity() > kLargestKeptBuffer)
            return;
        buffer->Reset();
        std::lock_guard<std::mutex> lock(m_bufferLock);
        if (m_buffers.size() < m_bufferCount)
            m_buffers.push_back(std::move(buffer));
    }

    // Loads.

    bool RequestLoad(const SharedPtr<Resource>& resource) {
        if (!resource)
            return false;
        std::lock_guard<Lock> lock(m_workLock);
        const std::size_t claimed = m_loads.Request(resource);
        if (claimed != 0) {
            m_pending += static_cast<std::int64_t>(claimed);
            WakeForLoads(false);
        }
        return resource->GetState() != Resource::kStateLoaded;
    }

    struct LoadOutcome {
        ResourcePlugin* m_plugin = nullptr;
        bool m_loaded = false;
    };

    // Runs the plugin's load, without the work lock.
    LoadOutcome ExecuteLoad(const SharedPtr<Resource>& resource) {
        t_loadsOnThread.push_back(resource.get());
        LoadOutcome outcome;
        ResourcePlugin* plugin = FindPlugin(resource->GetResourceTypeHash());
        outcome.m_plugin = plugin;
        if (!plugin) {
            LogError("ERROR: no plugin loads resource `%s`", resource->GetName());
        } else if (plugin->HasFlag(ResourcePlugin::kFlagLoadFromFile) &&
                   !plugin->HasFlag(ResourcePlugin::kFlagLoadWithoutStream)) {
            std::unique_ptr<MemoryStream> buffer = AcquireBuffer();
            UtfString path;
            if (!plugin->GetResourcePath(resource->GetNameHash(), path))
                LogError("ERROR: no file is recorded for resource `%s`", resource->GetName());
            else if (ReadFile(path, *buffer))
                outcome.m_loaded =
                    Guard("load", resource->GetName(), [&] { return plugin->Load(resource, buffer.get()); });
            ReleaseBuffer(std::move(buffer));
        } else {
            outcome.m_loaded = Guard("load", resource->GetName(), [&] { return plugin->Load(resource, nullptr); });
        }
        t_loadsOnThread.pop_back();
        return outcome;
    }

    // With the work lock held. The resource reads loaded whether or not its load worked, so
    // nothing waits for it forever; only a load that worked is post-processed. The caller goes on
    // to take the next ready load itself.
    void FinishLoadLocked(const SharedPtr<Resource>& resource, const LoadOutcome& outcome) {
        // Dependencies that the load itself added follow it.
        std::size_t claimed = 0;
        for (const SharedPtr<Resource>& dependency : resource->GetDependencies())
            claimed += m_loads.Request(dependency);
        m_loads.Complete(resource.get());
        // Nobody to tell: skip the trip through the notification thread.
        if (outcome.m_loaded && outcome.m_plugin && outcome.m_plugin->HasListeners()) {
            m_notifications.push_back(resource);
            ++m_pending;
            m_notifyWake.notify_one();
        }
        m_pending += static_cast<std::int64_t>(claimed) - 1;
        WakeForLoads(true);
    }

    bool WaitForLoad(const SharedPtr<Resource>& resource) {
        if (!resource)
            return false;
        if (std::find(t_loadsOnThread.begin(), t_loadsOnThread.end(), resource.get()) != t_loadsOnThread.end()) {
            LogError("ERROR: the load of `%s` waits for itself", resource->GetName());
            return false;
        }
        std::unique_lock<Lock> lock(m_workLock);
        for (;;) {
            const std::uint32_t state = resource->GetState();
            if (state == Resource::kStateLoaded || state == Resource::kStateUnloaded) {
                // Leaving: the loads this thread would have taken next go to others.
                WakeForLoads(false);
                return state == Resource::kStateLoaded;
            }
            if (SharedPtr<Resource> load = m_loads.TakeReady()) {
                lock.unlock();
                const LoadOutcome outcome = ExecuteLoad(load);
                lock.lock();
                FinishLoadLocked(load, outcome);
                continue;
            }
            // Every change of state notifies; the slice only bounds a missed one.
            ++m_loadWaiters;
            m_loadsChanged.wait_for(lock, std::chrono::milliseconds(50));
            --m_loadWaiters;
        }
    }

    bool Unload(const SharedPtr<Resource>& resource) {
        if (!resource)
            return false;
        {
            std::lock_guard<Lock> lock(m_workLock);
            if (!m_loads.MarkUnloaded(resource.get()))
                return false;
        }
        if (ResourcePlugin* plugin = FindPlugin(resource->GetResourceTypeHash())) {
            Guard("unload", resource->GetName(), [&] {
                plugin->Unload(resource);
                return true;
            });
        }
        return true;
    }

    FileListener m_fileListener;
    Vfs* m_vfs = nullptr;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_ready{false};

    mutable std::shared_mutex m_pluginLock;
    Vector<UniquePtr<ResourcePlugin>> m_plugins;
    UnorderedMap<std::uint32_t, ResourcePlugin*> m_pluginsByType;

    // Guards the queues and every change of a resource's load state.
    // The engine lock spins a little before it sleeps: the sections it guards are short.
    Lock m_workLock;
    std::condition_variable_any m_workerWake;
    std::condition_variable_any m_loadWorkerWake;
    std::condition_variable_any m_notifyWake;
    std::condition_variable_any m_loadsChanged;
    bool m_stopping = false;
    std::uint32_t m_sleepingWorkers = 0;
    bool m_loadWorkerSleeping = false;
    std::uint32_t m_loadWaiters = 0;
    ResourceRequestQueue m_requests;
    ResourceLoadQueue m_loads;
    Deque<SharedPtr<Resource>> m_notifications;
    // Requests, loads and notifications not yet finished.
    std::atomic<std::int64_t> m_pending{0};
    Vector<std::thread> m_threads;

    std::mutex m_bufferLock;
    Vector<std::unique_ptr<MemoryStream>> m_buffers;
    std::uint32_t m_bufferCount = 32;

    UniquePtr<GloamResourceListener> m_gloamListener;
};

namespace {
std::atomic<ResourceManager*> g_instance{nullptr};
} // namespace

ResourceManager::ResourceManager() : m_impl(std::make_unique<Impl>()) {}

ResourceManager::~ResourceManager() {
    ResourceManager* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
    Shutdown();
}

ResourceManager* ResourceManager::GetInstance() { return g_instance.load(); }

void ResourceManager::SetInstance(ResourceManager* manager) {
    if (!manager) {
        g_instance.store(nullptr);
        return;
    }
    ResourceManager* current = nullptr;
    if (!g_instance.compare_exchange_strong(current, manager) && current != manager)
        Abort("!GetInstance() || GetInstance() == manager", kResourceManagerLocation);
}

void ResourceManager::Init(Vfs* vfs, std::uint32_t threadCount, std::uint32_t workerBufferCount) {
    if (m_impl->m_running.load()) {
        Log("WARNING: the resource manager is already running", kResourceManagerLocation);
        return;
    }
    m_impl->m_vfs = vfs;
    m_impl->m_bufferCount = workerBufferCount;
    m_impl->StartThreads(std::max<std::uint32_t>(threadCount, 1));
    m_impl->m_running.store(true);
    if (m_impl->m_gloamListener)
        m_impl->m_gloamListener->Install(vfs);
    if (vfs)
        vfs->AddListener(&m_impl->m_fileListener);
}

void ResourceManager::Shutdown() {
    if (!m_impl->m_running.exchange(false))
        return;
    m_impl->m_ready.store(false);
    if (m_impl->m_vfs)
        m_impl->m_vfs->RemoveListener(&m_impl->m_fileListener);
    for (ResourcePlugin* plugin : m_impl->GetPlugins())
        plugin->Unregister();
    m_impl->StopThreads();
    if (m_impl->m_gloamListener)
        m_impl->m_gloamListener->Uninstall();
}

bool ResourceManager::IsRunning() const { return m_impl->m_running.load(); }

bool ResourceManager::IsReady() const { return m_impl->m_ready.load(); }

ResourcePlugin* ResourceManager::AddPlugin(UniquePtr<ResourcePlugin> plugin) {
    if (!plugin)
        return nullptr;
    {
        std::unique_lock<std::shared_mutex> lock(m_impl->m_pluginLock);
        ResourcePlugin* added = plugin.get();
        if (m_impl->m_pluginsByType.emplace(ToUint(added->GetResourceTypeHash()), added).second) {
            m_impl->m_plugins.push_back(std::move(plugin));
            return added;
        }
    }
    UtfString message = UtfString::Format("ERROR: resource type 0x%08X already has a plugin; the new one is dropped",
                                          ToUint(plugin->GetResourceTypeHash()));
    Log(message.c_str(), kResourceManagerLocation);
    return nullptr;
}

ResourcePlugin* ResourceManager::GetPlugin(TypeHash resourceType) const { return m_impl->FindPlugin(resourceType); }

void ResourceManager::InitializePlugins() {
    Vector<ResourcePlugin*> scanned;
    for (ResourcePlugin* plugin : m_impl->GetPlugins()) {
        if (plugin->IsRegistered())
            continue;
        plugin->Register(this, m_impl->m_vfs);
        if (plugin->HasFlag(ResourcePlugin::kFlagScanMountedFiles))
            scanned.push_back(plugin);
    }
    if (!scanned.empty() && m_impl->m_vfs) {
        Vector<UtfString> paths;
        m_impl->m_vfs->ListAllFiles(paths);
        m_impl->Staged([&] {
            for (ResourcePlugin* plugin : scanned)
                plugin->OfferFiles(paths);
        });
    }
    WaitForWorker(kInitializeWaitPeriod);
    m_impl->m_ready.store(true);
}

void ResourceManager::WaitForWorker(std::uint32_t periodMicroseconds) {
    ProfilerScope scope("WaitForWorker");
    if (t_ownerOfThread == m_impl.get()) {
        Log("ERROR: a resource thread cannot wait for the resource threads", kResourceManagerLocation);
        return;
    }
    while (m_impl->m_running.load() && m_impl->m_pending.load() > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(periodMicroseconds));
}

bool ResourceManager::HasPendingWork() const { return m_impl->m_pending.load() > 0; }

SharedPtr<Resource> ResourceManager::FindResource(StringHash name, TypeHash resourceType) const {
    ResourcePlugin* plugin = GetPlugin(resourceType);
    return plugin ? plugin->FindResource(name) : SharedPtr<Resource>();
}

SharedPtr<Resource> ResourceManager::GetResource(StringHash name, TypeHash resourceType, bool wait) {
    SharedPtr<Resource> resource = FindResource(name, resourceType);
    if (resource && !resource->IsLoaded()) {
        m_impl->RequestLoad(resource);
        if (wait)
            m_impl->WaitForLoad(resource);
    }
    return resource;
}

bool ResourceManager::RequestLoad(StringHash name, TypeHash resourceType) {
    return m_impl->RequestLoad(FindResource(name, resourceType));
}

bool ResourceManager::RequestLoad(const SharedPtr<Resource>& resource) { return m_impl->RequestLoad(resource); }

bool ResourceManager::WaitForLoad(const SharedPtr<Resource>& resource) { return m_impl->WaitForLoad(resource); }

bool ResourceManager::Unload(const SharedPtr<Resource>& resource) { return m_impl->Unload(resource); }

bool ResourceManager::AddResource(const SharedPtr<Resource>& resource) {
    ResourcePlugin* plugin = resource ? GetPlugin(resource->GetResourceTypeHash()) : nullptr;
    return plugin && plugin->AddResourceWithoutPath(resource);
}

bool ResourceManager::AddResource(const SharedPtr<Resource>& resource, UtfStringView path) {
    ResourcePlugin* plugin = resource ? GetPlugin(resource->GetResourceTypeHash()) : nullptr;
    return plugin && plugin->AddResource(resource, path);
}

void ResourceManager::ForEachResource(TypeHash resourceType, Visitor visitor, void* context) const {
    if (ResourcePlugin* plugin = GetPlugin(resourceType))
        plugin->ForEachResource(visitor, context);
}

bool ResourceManager::AddListener(ResourceManagerListener* listener, TypeHash resourceType) {
    ResourcePlugin* plugin = GetPlugin(resourceType);
    if (!plugin)
        return false;
    plugin->AddListener(listener);
    return true;
}

bool ResourceManager::RemoveListener(ResourceManagerListener* listener, TypeHash resourceType) {
    ResourcePlugin* plugin = GetPlugin(resourceType);
    if (!plugin)
        return false;
    plugin->RemoveListener(listener);
    return true;
}

void ResourceManager::SetGloamResourceListener(UniquePtr<GloamResourceListener> listener) {
    m_impl->m_gloamListener = std::move(listener);
}

void ResourceManager::QueueRequest(ResourceRequestKind kind, ResourcePlugin* plugin, UtfStringView path) {
    if (plugin)
        m_impl->QueueRequest(kind, plugin, path);
}

void ResourceManager::OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) {
    if (previous && previous->GetState() != Resource::kStateUnloaded)
        m_impl->RequestLoad(replacement);
}

} // namespace Vant
