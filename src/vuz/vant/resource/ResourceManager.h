#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/Resource.h"
#include "vuz/vant/resource/ResourcePlugin.h"
#include "vuz/vant/resource/ResourceRequest.h"

namespace Vant {

class GloamResourceListener;
class ResourceManagerListener;
class Vfs;

// The resource plugins, one per resource type, and the threads that serve them:
// - "ResourceWorker" (as many as asked): parse, reparse and removal requests of files, ordered so
//   that files of an extension wait for the files of the extensions it depends on; loads when
//   there is no such request;
// - "ResourceLoadWorker": loads, each after the resources it depends on;
// - "ResourceLoadNotifyWorker": tells the plugins' listeners of every finished load.
// A thread that waits for a load runs queued loads itself meanwhile. Look-ups, requests and waits
// may come from any thread.
class ResourceManager {
public:
    using Visitor = ResourcePlugin::Visitor;

    ResourceManager();
    // Shuts down first when running.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The manager archives resolve resource names with: the one its owner (the framework) set, or
    // null. Making or destroying another manager leaves it alone.
    static ResourceManager* GetInstance();
    // Makes the manager the process's instance; null clears it. Setting a manager while another
    // is the instance is fatal: its owner clears it first. A manager destroyed while it is the
    // instance clears it, so it never dangles.
    static void SetInstance(ResourceManager* manager);

    // Starts the threads. The worker buffers are the read buffers that the threads keep for reuse.
    // The file system must outlive Shutdown.
    void Init(Vfs* vfs, std::uint32_t threadCount = 2, std::uint32_t workerBufferCount = 32);
    // Leaves the file system's listeners and ends the threads. Work still queued stays queued: a
    // later Init serves it, and loads can still be waited for (the waiting thread runs them).
    void Shutdown();
    bool IsRunning() const;
    // Set once InitializePlugins has finished.
    bool IsReady() const;

    // Takes ownership. A second plugin of the same resource type is refused (null).
    ResourcePlugin* AddPlugin(UniquePtr<ResourcePlugin> plugin);
    // Null when no plugin serves the type.
    ResourcePlugin* GetPlugin(TypeHash resourceType) const;
    // Registers every plugin not registered yet with this manager and the file system, hands the
    // plugins that ask for it the files already mounted, and waits for the workers.
    void InitializePlugins();
    // While work is pending, sleeps one period at a time. Returns at once when the threads are
    // not running.
    void WaitForWorker(std::uint32_t periodMicroseconds);
    bool HasPendingWork() const;

    // The known resource or empty; never loads.
    SharedPtr<Resource> FindResource(StringHash name, TypeHash resourceType) const;
    // The known resource or empty (an unknown name gives empty). A resource not loaded yet has its
    // load queued; with wait, the call returns once it has loaded (running queued loads meanwhile).
    SharedPtr<Resource> GetResource(StringHash name, TypeHash resourceType, bool wait);
    // True when the load of a known resource was queued or is on its way; false when the resource
    // is unknown or already loaded.
    bool RequestLoad(StringHash name, TypeHash resourceType);
    bool RequestLoad(const SharedPtr<Resource>& resource);
    // Waits until the resource has loaded, running queued loads meanwhile. False when it cannot
    // load: not requested, unloaded meanwhile, or waited for from inside its own load.
    bool WaitForLoad(const SharedPtr<Resource>& resource);
    // Unloads a loaded resource through its plugin; false when it was not loaded.
    bool Unload(const SharedPtr<Resource>& resource);

    template <class T> SharedPtr<T> Get(StringHash name) const {
        return Downcast<T>(FindResource(name, T::GetStaticType()));
    }
    template <class T> SharedPtr<T> Load(StringHash name, bool wait) {
        return Downcast<T>(GetResource(name, T::GetStaticType(), wait));
    }

    // Hands a resource to the plugin of its type; false when there is none or the name is known.
    bool AddResource(const SharedPtr<Resource>& resource);
    bool AddResource(const SharedPtr<Resource>& resource, UtfStringView path);

    // Every resource of the type, loaded or not, under the plugin's table lock.
    void ForEachResource(TypeHash resourceType, Visitor visitor, void* context) const;
    template <class Function> void ForEachResource(TypeHash resourceType, Function&& function) const {
        if (ResourcePlugin* plugin = GetPlugin(resourceType))
            plugin->ForEachResource(std::forward<Function>(function));
    }

    // On the plugin of the type, under its listener lock; false when no plugin serves the type.
    bool AddListener(ResourceManagerListener* listener, TypeHash resourceType);
    bool RemoveListener(ResourceManagerListener* listener, TypeHash resourceType);

    // Where the render layer joins: Init installs the listener, Shutdown uninstalls it.
    void SetGloamResourceListener(UniquePtr<GloamResourceListener> listener);

    // From plugins: queues one file's request and wakes a worker.
    void QueueRequest(ResourceRequestKind kind, ResourcePlugin* plugin, UtfStringView path);
    // From plugins: a resource took the place of another; the replacement loads when the previous
    // one was loaded or on its way.
    void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement);

private:
    class Impl;

    template <class T> static SharedPtr<T> Downcast(const SharedPtr<Resource>& resource) {
        static_assert(std::is_base_of_v<Resource, T>, "resources derive from Resource");
        if (!resource || resource->GetResourceTypeHash() != T::GetStaticType())
            return SharedPtr<T>();
        return SharedPtr<T>(std::static_pointer_cast<T>(resource));
    }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Vant
