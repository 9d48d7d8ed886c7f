#pragma once

#include <cstddef>

namespace Vant::CrashDump {

struct ExceptionInfo;

// Runs inside the signal handler: no allocation and raw system calls only. The one lock taken is the
// dynamic loader's, to list the loaded modules.
class DumpWriter {
public:
    // A fresh identifier in GUID text form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"), 37 bytes with the zero.
    static void MakeId(char (&id)[37]);
    // Writes the dump of the crash to `path`; false when the file could not be created or written.
    static bool Write(const char* path, const ExceptionInfo& exception);
};

} // namespace Vant::CrashDump
