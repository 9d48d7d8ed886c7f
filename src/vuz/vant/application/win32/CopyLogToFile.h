#pragma once

namespace Vant {

// Writes a byte copy of the engine's log file, as flushed so far, to the path. A copy that cannot
// be created is logged and skipped; false then.
bool CopyLogToFile(const char* path);

} // namespace Vant
