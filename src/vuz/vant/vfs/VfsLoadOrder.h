#pragma once

#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsMountEntry.h"

namespace Vant {

class UtfString;
template <class T> class ConfigVariable;

// Which of a data location's folders and packs are mounted, and which come later (and so win).
enum class VfsLoadOrder { PackOnly, FsOnly, FsThenPack, PackThenFs };

// The order named by a `load_order` value; an unknown name counts as "pack_then_fs".
VfsLoadOrder ParseVfsLoadOrder(UtfStringView name);
const char* GetVfsLoadOrderName(VfsLoadOrder order);
// The `load_order` setting (text, default "pack_then_fs", debug flag); the file system creates it.
ConfigVariable<UtfString>& GetVfsLoadOrderVariable();
// The order the setting names.
VfsLoadOrder GetConfiguredVfsLoadOrder();

// The mount list of folder archives and pack archives in the given order.
Vector<VfsMountEntry> BuildVfsMountList(const Vector<VfsMountEntry>& folders, const Vector<VfsMountEntry>& packs,
                                        VfsLoadOrder order);

} // namespace Vant
