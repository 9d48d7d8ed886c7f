#include "vuz/vant/resource/ResourcePlugin.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/resource/Resource.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/ResourceManagerListener.h"
#include "vuz/vant/vfs/VfsFileInfo.h"

namespace Vant {
namespace {

constexpr const char* kResourcePluginLocation = "vuz/vant/resource/ResourcePlugin";

} // namespace

struct ResourcePlugin::Tables {
    struct Extension {
        std::uint32_t m_hash;
        Vector<std::uint32_t> m_dependencies;
    };

    // Recursive: a visitor or a listener may come back to the same table on the same thread.
    mutable std::recursive_mutex m_tableLock;
    UnorderedMap<std::uint32_t, SharedPtr<Resource>> m_resources;

    mutable std::mutex m_pathLock;
    UnorderedMap<std::uint32_t, UtfString> m_paths;

    mutable std::mutex m_extensionLock;
    Vector<Extension> m_extensions;

    // The files of this plugin's extensions that the file system holds, by extension, each keyed
    // by its path hash: a file offered twice is parsed once, and a change of a file it depends on
    // reparses them all.
    std::mutex m_fileLock;
    UnorderedMap<std::uint32_t, UnorderedMap<std::uint32_t, UtfString>> m_files;

    std::recursive_mutex m_listenerLock;
    Vector<ResourceManagerListener*> m_listeners;
    std::atomic<std::size_t> m_listenerCount{0};

    // File notifications reach the plugin while it is registered.
    std::atomic<bool> m_registered{false};
};

ResourcePlugin::ResourcePlugin(TypeHash resourceType, std::uint32_t flags)
    : m_resourceType(resourceType), m_flags(flags), m_tables(std::make_unique<Tables>()) {}

ResourcePlugin::~ResourcePlugin() = default;

void ResourcePlugin::RegisterExtension(UtfStringView extension, std::initializer_list<const char*> dependencies) {
    Vector<UtfString> list;
    for (const char* dependency : dependencies)
        list.emplace_back(dependency);
    RegisterExtension(extension, list);
}

void ResourcePlugin::RegisterExtension(UtfStringView extension, const Vector<UtfString>& dependencies) {
    Tables::Extension record{StringHash::CalcHash(extension), {}};
    for (const UtfString& dependency : dependencies)
        record.m_dependencies.push_back(StringHash::CalcHash(dependency));
    std::lock_guard<std::mutex> lock(m_tables->m_extensionLock);
    for (Tables::Extension& known : m_tables->m_extensions) {
        if (known.m_hash == record.m_hash) {
            known.m_dependencies = std::move(record.m_dependencies);
            return;
        }
    }
    m_tables->m_extensions.push_back(std::move(record));
}

bool ResourcePlugin::HandlesExtension(std::uint32_t extensionHash) const {
    std::lock_guard<std::mutex> lock(m_tables->m_extensionLock);
    return std::any_of(m_tables->m_extensions.begin(), m_tables->m_extensions.end(),
                       [&](const Tables::Extension& known) { return known.m_hash == extensionHash; });
}

Vector<std::uint32_t> ResourcePlugin::GetExtensionDependencies(std::uint32_t extensionHash) const {
    std::lock_guard<std::mutex> lock(m_tables->m_extensionLock);
    for (const Tables::Extension& known : m_tables->m_extensions) {
        if (known.m_hash == extensionHash)
            return known.m_dependencies;
    }
    return Vector<std::uint32_t>();
}

std::uint32_t ResourcePlugin::HashExtensionOf(UtfStringView path) {
    return StringHash::CalcHash(PathUtils::GetExtension(path));
}

bool ResourcePlugin::ListensTo(std::uint32_t extensionHash) const {
    std::lock_guard<std::mutex> lock(m_tables->m_extensionLock);
    for (const Tables::Extension& known : m_tables->m_extensions) {
        if (known.m_hash == extensionHash || std::find(known.m_dependencies.begin(), known.m_dependencies.end(),
                                                       extensionHash) != known.m_dependencies.end())
            return true;
    }
    return false;
}

void ResourcePlugin::Register(ResourceManager* manager, Vfs* vfs) {
    m_manager = manager;
    m_vfs = vfs;
    m_tables->m_registered.store(true);
}

void ResourcePlugin::Unregister() { m_tables->m_registered.store(false); }

bool ResourcePlugin::IsRegistered() const { return m_tables->m_registered.load(); }

namespace {

// Keeps the paths whose extension passes the test.
template <class Test>
void Narrow(const UtfString* paths, const VfsFileInfo* infos, std::size_t count, Test test,
            Vector<UtfString>& keptPaths, Vector<VfsFileInfo>& keptInfos) {
    for (std::size_t i = 0; i < count; ++i) {
        if (test(ResourcePlugin::HashExtensionOf(paths[i]))) {
            keptPaths.push_back(paths[i]);
            keptInfos.push_back(infos ? infos[i] : VfsFileInfo());
        }
    }
}

// Runs a notification handler on the file system's thread, which a plugin's exception must not end.
template <class Handler> void Shielded(const char* what, Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        UtfString message = UtfString::Format("ERROR: a resource plugin failed on %s: %s", what, error.what());
        Log(message.c_str(), kResourcePluginLocation);
    } catch (...) {
        UtfString message = UtfString::Format("ERROR: a resource plugin failed on %s", what);
        Log(message.c_str(), kResourcePluginLocation);
    }
}

} // namespace

void ResourcePlugin::DispatchFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
    Vector<UtfString> keptPaths;
    Vector<VfsFileInfo> keptInfos;
    Narrow(
        paths, infos, count, [this](std::uint32_t hash) { return ListensTo(hash); }, keptPaths, keptInfos);
    if (!keptPaths.empty())
        Shielded("added files", [&] { OnFilesAdded(keptPaths.data(), keptInfos.data(), keptPaths.size()); });
}

void ResourcePlugin::DispatchFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
    Vector<UtfString> keptPaths;
    Vector<VfsFileInfo> keptInfos;
    Narrow(
        paths, infos, count, [this](std::uint32_t hash) { return ListensTo(hash); }, keptPaths, keptInfos);
    if (!keptPaths.empty())
        Shielded("changed files", [&] { OnFilesChanged(keptPaths.data(), keptInfos.data(), keptPaths.size()); });
}

void ResourcePlugin::DispatchFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
    Vector<UtfString> keptPaths;
    Vector<VfsFileInfo> keptInfos;
    Narrow(
        paths, infos, count, [this](std::uint32_t hash) { return ListensTo(hash); }, keptPaths, keptInfos);
    if (!keptPaths.empty())
        Shielded("removed files", [&] { OnFilesRemoved(keptPaths.data(), keptInfos.data(), keptPaths.size()); });
}

void ResourcePlugin::OnFilesAdded(const UtfString* paths, const VfsFileInfo*, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t extension = HashExtensionOf(paths[i]);
        if (!HandlesExtension(extension))
            continue;
        bool fresh;
        {
            std::lock_guard<std::mutex> lock(m_tables->m_fileLock);
            fresh = m_tables->m_files[extension].emplace(StringHash::CalcHash(paths[i]), paths[i]).second;
        }
        if (fresh)
            OnFileFound(paths[i]);
    }
}

void ResourcePlugin::OnFilesChanged(const UtfString* paths, const VfsFileInfo*, std::size_t count) {
    // Each file once, whether it changed itself or through the files it depends on.
    UnorderedSet<std::uint32_t> queued;
    Vector<UtfString> dependents;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t extension = HashExtensionOf(paths[i]);
        if (HandlesExtension(extension) && queued.insert(StringHash::CalcHash(paths[i])).second)
            QueueRequest(ResourceRequestKind::Reparse, paths[i]);
        Vector<std::uint32_t> dependentExtensions;
        {
            std::lock_guard<std::mutex> lock(m_tables->m_extensionLock);
            for (const Tables::Extension& known : m_tables->m_extensions) {
                if (known.m_hash != extension && std::find(known.m_dependencies.begin(), known.m_dependencies.end(),
                                                           extension) != known.m_dependencies.end())
                    dependentExtensions.push_back(known.m_hash);
            }
        }
        if (dependentExtensions.empty())
            continue;
        std::lock_guard<std::mutex> lock(m_tables->m_fileLock);
        for (std::uint32_t dependent : dependentExtensions) {
            auto files = m_tables->m_files.find(dependent);
            if (files == m_tables->m_files.end())
                continue;
            for (const auto& file : files->second) {
                if (queued.insert(file.first).second)
                    dependents.push_back(file.second);
            }
        }
    }
    for (const UtfString& path : dependents)
        QueueRequest(ResourceRequestKind::Reparse, path);
}

void ResourcePlugin::OnFilesRemoved(const UtfString* paths, const VfsFileInfo*, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t extension = HashExtensionOf(paths[i]);
        if (!HandlesExtension(extension))
            continue;
        {
            std::lock_guard<std::mutex> lock(m_tables->m_fileLock);
            auto files = m_tables->m_files.find(extension);
            if (files != m_tables->m_files.end())
                files->second.erase(StringHash::CalcHash(paths[i]));
        }
        QueueRequest(ResourceRequestKind::Remove, paths[i]);
    }
}

void ResourcePlugin::OfferFiles(const Vector<UtfString>& paths) {
    Vector<UtfString> kept;
    for (const UtfString& path : paths) {
        if (HandlesExtension(HashExtensionOf(path)))
            kept.push_back(path);
    }
    if (!kept.empty())
        Shielded("offered files", [&] { OnFilesAdded(kept.data(), nullptr, kept.size()); });
}

void ResourcePlugin::OnFileFound(UtfStringView path) { QueueRequest(ResourceRequestKind::Parse, path); }

void ResourcePlugin::OnFileRemoved(UtfStringView path) {
    Vector<std::uint32_t> names;
    {
        std::lock_guard<std::mutex> lock(m_tables->m_pathLock);
        for (const auto& entry : m_tables->m_paths) {
            if (UtfStringView(entry.second) == path)
                names.push_back(entry.first);
        }
    }
    for (std::uint32_t name : names)
        RemoveResource(StringHash(name));
}

void ResourcePlugin::QueueRequest(ResourceRequestKind kind, UtfStringView path) {
    if (!m_manager) {
        UtfString message =
            UtfString::Format("ERROR: a plugin that is not registered was given `%s`", UtfString(path).c_str());
        Log(message.c_str(), kResourcePluginLocation);
        return;
    }
    m_manager->QueueRequest(kind, this, path);
}

bool ResourcePlugin::Reparse(SeekableStream& stream, UtfStringView path) { return Parse(stream, path, true); }

void ResourcePlugin::Flush() {}

bool ResourcePlugin::Load(const SharedPtr<Resource>&, SeekableStream*) { return true; }

void ResourcePlugin::Unload(const SharedPtr<Resource>&) {}

bool ResourcePlugin::AddResource(const SharedPtr<Resource>& resource, UtfStringView path) {
    if (!resource)
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
        if (!m_tables->m_resources.emplace(resource->GetNameHash().GetHash(), resource).second)
            return false;
        std::lock_guard<std::mutex> pathLock(m_tables->m_pathLock);
        m_tables->m_paths[resource->GetNameHash().GetHash()] = UtfString(path);
    }
    NotifyListeners([&](ResourceManagerListener* listener) { listener->OnResourceAdded(resource); });
    return true;
}

bool ResourcePlugin::AddResourceWithoutPath(const SharedPtr<Resource>& resource) {
    if (!resource)
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
        if (!m_tables->m_resources.emplace(resource->GetNameHash().GetHash(), resource).second)
            return false;
    }
    NotifyListeners([&](ResourceManagerListener* listener) { listener->OnResourceAdded(resource); });
    return true;
}

SharedPtr<Resource> ResourcePlugin::FindResource(StringHash name) const {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
    auto found = m_tables->m_resources.find(name.GetHash());
    return found == m_tables->m_resources.end() ? SharedPtr<Resource>() : found->second;
}

bool ResourcePlugin::ReplaceResource(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) {
    if (!previous)
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
        m_tables->m_resources[previous->GetNameHash().GetHash()] = replacement;
    }
    if (m_manager && replacement)
        m_manager->OnResourceReplaced(previous, replacement);
    NotifyListeners([&](ResourceManagerListener* listener) { listener->OnResourceReplaced(previous, replacement); });
    return true;
}

bool ResourcePlugin::RemoveResource(const SharedPtr<Resource>& resource) {
    return resource && RemoveResource(resource->GetNameHash());
}

bool ResourcePlugin::RemoveResource(StringHash name) {
    SharedPtr<Resource> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
        auto found = m_tables->m_resources.find(name.GetHash());
        if (found == m_tables->m_resources.end())
            return false;
        removed = std::move(found->second);
        m_tables->m_resources.erase(found);
        std::lock_guard<std::mutex> pathLock(m_tables->m_pathLock);
        m_tables->m_paths.erase(name.GetHash());
    }
    if (removed)
        NotifyListeners([&](ResourceManagerListener* listener) { listener->OnResourceRemoved(removed); });
    return true;
}

bool ResourcePlugin::EraseResource(StringHash name) {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
    return m_tables->m_resources.erase(name.GetHash()) != 0;
}

bool ResourcePlugin::InsertResource(const SharedPtr<Resource>& resource) {
    if (!resource)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
    return m_tables->m_resources.emplace(resource->GetNameHash().GetHash(), resource).second;
}

void ResourcePlugin::ForEachResource(Visitor visitor, void* context) const {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
    // A visitor that changes the table would break the walk: walk a copy, in the table's order.
    const Vector<SharedPtr<Resource>> resources = GetResources();
    for (const SharedPtr<Resource>& resource : resources)
        visitor(resource, context);
}

Vector<SharedPtr<Resource>> ResourcePlugin::GetResources() const {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
    Vector<SharedPtr<Resource>> resources;
    resources.reserve(m_tables->m_resources.size());
    for (const auto& entry : m_tables->m_resources)
        resources.push_back(entry.second);
    return resources;
}

std::size_t ResourcePlugin::GetResourceCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_tableLock);
    return m_tables->m_resources.size();
}

bool ResourcePlugin::GetResourcePath(StringHash name, UtfString& path) const {
    std::lock_guard<std::mutex> lock(m_tables->m_pathLock);
    auto found = m_tables->m_paths.find(name.GetHash());
    if (found == m_tables->m_paths.end())
        return false;
    path = found->second;
    return true;
}

void ResourcePlugin::SetResourcePath(StringHash name, UtfStringView path) {
    std::lock_guard<std::mutex> lock(m_tables->m_pathLock);
    m_tables->m_paths[name.GetHash()] = UtfString(path);
}

void ResourcePlugin::AddListener(ResourceManagerListener* listener) {
    if (!listener)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_listenerLock);
    m_tables->m_listeners.push_back(listener);
    m_tables->m_listenerCount.store(m_tables->m_listeners.size());
}

void ResourcePlugin::RemoveListener(ResourceManagerListener* listener) {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_listenerLock);
    auto& listeners = m_tables->m_listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    m_tables->m_listenerCount.store(listeners.size());
}

bool ResourcePlugin::HasListeners() const { return m_tables->m_listenerCount.load() != 0; }

template <class Hook> void ResourcePlugin::NotifyListeners(Hook hook) {
    std::lock_guard<std::recursive_mutex> lock(m_tables->m_listenerLock);
    // By position: a listener may add or remove listeners while it is told.
    for (std::size_t i = 0; i < m_tables->m_listeners.size(); ++i)
        hook(m_tables->m_listeners[i]);
}

void ResourcePlugin::NotifyResourceLoaded(const SharedPtr<Resource>& resource) {
    NotifyListeners([&](ResourceManagerListener* listener) { listener->OnResourceLoaded(resource); });
}

} // namespace Vant
