#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <type_traits>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/ResourceRequest.h"
#include "vuz/vant/vfs/VfsListener.h"

namespace Vant {

class Resource;
class ResourceManager;
class ResourceManagerListener;
class SeekableStream;
class Vfs;

// The loader of one resource kind. It hears of the files of its extensions from the virtual file
// system (through its manager, which tells all its plugins of a change before their requests
// run, so that the ordering by extension sees them all) and hands them to the manager as requests; the manager's
// workers then call Parse (new files), Reparse (changed files) and, on demand, Load and Unload. The plugin keeps its
// resources by name hash (table lock), the file path each came from (path lock) and its listeners (listener lock).
class ResourcePlugin : public VfsListener {
public:
    // Bits of the flags word.
    // InitializePlugins hands the plugin the files mounted before it was registered.
    static constexpr std::uint32_t kFlagScanMountedFiles = 1;
    // Load gets the bytes of the file recorded for the resource.
    static constexpr std::uint32_t kFlagLoadFromFile = 2;
    // Parse and Reparse may run on several workers at once, without the parse lock.
    static constexpr std::uint32_t kFlagConcurrentParse = 4;
    // Load gets no stream, whatever the other bits say.
    static constexpr std::uint32_t kFlagLoadWithoutStream = 8;

    using Visitor = void (*)(const SharedPtr<Resource>& resource, void* context);

    ResourcePlugin(TypeHash resourceType, std::uint32_t flags);
    ~ResourcePlugin() override;
    ResourcePlugin(const ResourcePlugin&) = delete;
    ResourcePlugin& operator=(const ResourcePlugin&) = delete;

    TypeHash GetResourceTypeHash() const { return m_resourceType; }
    std::uint32_t GetFlags() const { return m_flags; }
    bool HasFlag(std::uint32_t flag) const { return (m_flags & flag) != 0; }

    // Files with the extension (no dot) are this plugin's. Files of the further extensions are
    // parsed first, and a change of one of them counts as a change of every file of this extension.
    void RegisterExtension(UtfStringView extension, std::initializer_list<const char*> dependencies = {});
    void RegisterExtension(UtfStringView extension, const Vector<UtfString>& dependencies);
    bool HandlesExtension(std::uint32_t extensionHash) const;
    // The extension hashes whose files go before files of this one.
    Vector<std::uint32_t> GetExtensionDependencies(std::uint32_t extensionHash) const;
    // The hash of a path's extension, as the extension tables keep it.
    static std::uint32_t HashExtensionOf(UtfStringView path);

    // Joins the manager, which from then on passes it the file system's notifications, and keeps
    // the file system for reads of its own. Overrides call the base.
    virtual void Register(ResourceManager* manager, Vfs* vfs);
    // No more notifications; the manager calls it when it shuts down.
    void Unregister();
    bool IsRegistered() const;
    ResourceManager* GetResourceManager() const { return m_manager; }
    Vfs* GetVfs() const { return m_vfs; }

    // File system notifications, narrowed to the files of this plugin's extensions and of the
    // extensions they depend on.
    void DispatchFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void DispatchFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void DispatchFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    // New files go to OnFileFound (each once); changed files are queued for Reparse, with every
    // file of an extension that depends on theirs; removed files are queued for OnFileRemoved.
    void OnFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void OnFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    void OnFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override;
    // Of the paths, hands the ones with this plugin's extensions to OnFilesAdded.
    void OfferFiles(const Vector<UtfString>& paths);

    // A file of this plugin appeared: queues its parse.
    virtual void OnFileFound(UtfStringView path);
    // On a worker: a file of this plugin left the file system. Removes the resources recorded
    // with that path.
    virtual void OnFileRemoved(UtfStringView path);

    // On a worker: makes the resources of a file and adds them. False (or an exception) when the
    // file is unusable; the manager logs it.
    virtual bool Parse(SeekableStream& stream, UtfStringView path, bool reparse) = 0;
    // On a worker: the file changed. The base parses it again with the reparse flag.
    virtual bool Reparse(SeekableStream& stream, UtfStringView path);
    // Called after every Parse and Reparse.
    virtual void Flush();
    // Makes a parsed resource usable. The stream holds the recorded file's bytes when the flags
    // ask for them, else it is null. False (or an exception) when the load failed; the resource
    // counts as loaded all the same, so that nothing waits for it forever.
    virtual bool Load(const SharedPtr<Resource>& resource, SeekableStream* stream);
    virtual void Unload(const SharedPtr<Resource>& resource);

    // Adds the resource when its name is new, records the path and tells the listeners; a known
    // name keeps the resource it has. True when added.
    virtual bool AddResource(const SharedPtr<Resource>& resource, UtfStringView path);
    virtual bool AddResourceWithoutPath(const SharedPtr<Resource>& resource);
    // Empty when absent; never loads.
    SharedPtr<Resource> FindResource(StringHash name) const;
    // Puts the replacement in the table entry of the previous resource's name and tells the
    // listeners (previous, replacement). When the previous resource was loaded or on its way, the
    // replacement is loaded too. False, and nothing done, when previous is empty.
    bool ReplaceResource(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement);
    // Takes the resource and its path out of the tables and tells the listeners. False when the
    // table held no resource of that name.
    bool RemoveResource(const SharedPtr<Resource>& resource);
    bool RemoveResource(StringHash name);
    // Plain table access, telling nobody: a placeholder can be taken out and put back filled.
    bool EraseResource(StringHash name);
    bool InsertResource(const SharedPtr<Resource>& resource);

    // Calls the visitor with every resource, loaded or not, in the table's order, under the table
    // lock. The visitor may use this plugin's table.
    void ForEachResource(Visitor visitor, void* context) const;
    template <class Function> void ForEachResource(Function&& function) const {
        using Stored = std::remove_reference_t<Function>;
        ForEachResource(
            [](const SharedPtr<Resource>& resource, void* context) { (*static_cast<Stored*>(context))(resource); },
            const_cast<void*>(static_cast<const void*>(&function)));
    }
    // A copy of the table, taken under the table lock.
    Vector<SharedPtr<Resource>> GetResources() const;
    std::size_t GetResourceCount() const;

    // The path table: the file each resource came from.
    bool GetResourcePath(StringHash name, UtfString& path) const;
    void SetResourcePath(StringHash name, UtfStringView path);

    // Listeners are told in the order they were added, under the listener lock.
    void AddListener(ResourceManagerListener* listener);
    void RemoveListener(ResourceManagerListener* listener);
    bool HasListeners() const;
    // The manager's notification thread: the resource has loaded.
    void NotifyResourceLoaded(const SharedPtr<Resource>& resource);

    // Held around Parse and Reparse unless the plugin parses concurrently.
    std::mutex& GetParseLock() { return m_parseLock; }

private:
    struct Tables;

    bool ListensTo(std::uint32_t extensionHash) const;
    template <class Hook> void NotifyListeners(Hook hook);
    void QueueRequest(ResourceRequestKind kind, UtfStringView path);

    TypeHash m_resourceType;
    std::uint32_t m_flags;
    ResourceManager* m_manager = nullptr;
    Vfs* m_vfs = nullptr;
    std::mutex m_parseLock;
    std::unique_ptr<Tables> m_tables;
};

} // namespace Vant
