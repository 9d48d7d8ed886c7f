#pragma once

#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsMountEntry.h"

namespace Vant {

// Which of a data location's folders and packs are mounted, and which come later (and so win).
enum class VfsLoadOrder { PackOnly, FsOnly, FsThenPack, PackThenFs };

// The order named by a `load_order` value; an unknown name counts as "pack_then_fs".
VfsLoadOrder ParseVfsLoadOrder(UtfStringView name);
const char* GetVfsLoadOrderName(VfsLoadOrder order);
// The order of the `load_order` setting (text, default "pack_then_fs").
VfsLoadOrder GetConfiguredVfsLoadOrder();

// The mount list of folder archives and pack archives in the given order.
Vector<VfsMountEntry> BuildVfsMountList(const Vector<VfsMountEntry>& folders, const Vector<VfsMountEntry>& packs,
                                        VfsLoadOrder order);

} // namespace Vant
