#pragma once

#include <cstdint>
#include <functional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Vfs;
struct VfsMountEntry;
class VfsReadResult;
enum class VfsLoadOrder;

// One data location: a folder of the base folder (or, with kind 1, a full folder path) with the
// packs of its packs subfolder.
struct InitResourcesLocation {
    UtfString name;
    // Below the base folder's "packs" folder; may be empty.
    UtfString packsSubfolder;
    // 1: the name is a full path; anything else: a folder of the base folder.
    std::int32_t kind = 0;
};

// The application state that makes data locations visible in the file system. On entry it finds each
// location's folders (F, then F_win) and the zip packs of this platform directly in its packs
// folder, each with its ".crc" checksum file, orders them by `load_order` ("pack_then_fs" unless the
// setting names another order exactly) and mounts them in one call; its first update waits until
// the resource manager has done the work that the mounting started, and leaves. A pack without its
// checksum file is mounted anyway, reported, and marks the game files as modified. Nothing it meets
// makes it fail. The game's start-up and main resource states derive from it.
class InitResourcesState : public BaseFrameworkState {
public:
    using FolderCallback = std::function<void(UtfStringView path, const VfsReadResult& result)>;

    // One archive to mount: a folder, or a pack with its checksum file (empty when there is none).
    struct PlannedMount {
        UtfString path;
        UtfString crcPath;
        bool pack = false;
    };
    struct MountPlan {
        // In mount order: of two that hold the same file, the later one supplies it.
        Vector<PlannedMount> mounts;
        // Names of the checksum files that the packs lack, in the order the packs were found.
        Vector<UtfString> missingCrcFiles;
    };

    // The file system outlives the state; the callback goes to every folder archive it makes.
    InitResourcesState(Vfs* vfs, UtfStringView baseFolder, const Vector<InitResourcesLocation>& locations,
                       FolderCallback folderCallback = FolderCallback());
    ~InitResourcesState() override;

    VANT_SELF_AWARE_TYPE(InitResourcesState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    std::int32_t OnLeave() override;

    // What OnEnter mounts for the load order; reads the folders and changes nothing.
    MountPlan PlanMounts(VfsLoadOrder order) const;
    // A pack of this platform ("win"): its file name contains ".zip", and "win" or none of the other
    // platforms' names ("xbone", "xbscarlett", "ps4", "ps5"); the tests are case-sensitive.
    static bool IsPackForThisPlatform(UtfStringView fileName);

protected:
    // Whether the state may leave once the resource work is done; always here.
    virtual bool MayFinish() const;
    // Hands the whole list to the file system; not called with nothing to mount.
    virtual void Mount(const Vector<VfsMountEntry>& entries);

private:
    Vfs* m_vfs;
    UtfString m_baseFolder;
    FolderCallback m_folderCallback;
    Vector<InitResourcesLocation> m_locations;
};

} // namespace Vant
