#include "vuz/vant/vfs/VfsLoadOrder.h"

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {
namespace {

constexpr const char* kNames[] = {"pack_only", "fs_only", "fs_then_pack", "pack_then_fs"};

} // namespace

// Made on first use, not during static initialisation: a process must be able to start without
// any allocator (the host may hand its own in first).
ConfigVariable<UtfString>& GetVfsLoadOrderVariable() {
    static ConfigVariable<UtfString> variable("load_order", kConfigFlagDebug, UtfString("pack_then_fs"));
    return variable;
}

VfsLoadOrder GetConfiguredVfsLoadOrder() { return ParseVfsLoadOrder(GetVfsLoadOrderVariable().Get()); }

VfsLoadOrder ParseVfsLoadOrder(UtfStringView name) {
    for (int i = 0; i < 4; ++i) {
        if (name == UtfStringView(kNames[i]))
            return static_cast<VfsLoadOrder>(i);
    }
    return VfsLoadOrder::PackThenFs;
}

const char* GetVfsLoadOrderName(VfsLoadOrder order) { return kNames[static_cast<int>(order)]; }

Vector<VfsMountEntry> BuildVfsMountList(const Vector<VfsMountEntry>& folders, const Vector<VfsMountEntry>& packs,
                                        VfsLoadOrder order) {
    Vector<VfsMountEntry> list;
    const bool useFolders = order != VfsLoadOrder::PackOnly;
    const bool usePacks = order != VfsLoadOrder::FsOnly;
    const bool foldersFirst = order == VfsLoadOrder::FsThenPack || order == VfsLoadOrder::FsOnly;
    const Vector<VfsMountEntry>* first = foldersFirst ? &folders : &packs;
    const Vector<VfsMountEntry>* second = foldersFirst ? &packs : &folders;
    for (const Vector<VfsMountEntry>* part : {first, second}) {
        if ((part == &folders && !useFolders) || (part == &packs && !usePacks))
            continue;
        list.insert(list.end(), part->begin(), part->end());
    }
    return list;
}

} // namespace Vant
