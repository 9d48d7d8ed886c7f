#pragma once

#include <cstddef>

namespace Vant::CrashDump {

struct ExceptionInfo;

// Async-signal-safe: no allocation, no locks of ours, raw system calls only.
class DumpWriter {
public:
    // A fresh identifier in GUID text form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"), 37 bytes with the zero.
    static void MakeId(char (&id)[37]);
    // Writes the dump of the crash to `path`; false when the file could not be created or written.
    static bool Write(const char* path, const ExceptionInfo& exception);
};

} // namespace Vant::CrashDump
