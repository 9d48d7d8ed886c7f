#pragma once

#include <functional>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {
class MemoryStream;
class VfsReadResult;
} // namespace Vant

namespace Marrowlance {

// Fills a data table (species, vegetation lifecycle...) from a file's bytes.
using ScriptTableCallback = std::function<void(Vant::MemoryStream& stream)>;

// The end of a data table's read. The bytes go to the table's callback; a read that failed is
// logged with the file's name and the table is left as it was, so that a missing or unreadable
// file neither empties a table nor clears it on a reload. True when the callback ran.
bool DeliverScriptTableRead(Vant::UtfStringView path, const Vant::VfsReadResult& result, Vant::MemoryStream& stream,
                            const ScriptTableCallback& callback);

} // namespace Marrowlance
