#include "vuz/vant/application/win32/CopyLogToFile.h"

#include <cstdlib>
#include <cstring>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/NativeFilePosix.h"

namespace Vant {

bool CopyLogToFile(const char* path) {
    NativeFilePosix& log = GetLogFile();
    if (log.IsOpen())
        log.Flush();
    NativeFilePosix copy;
    if (copy.Open(path, 4) != 1) {
        if (IsLoggingEnabled())
            Log("Cannot create memdump log file", "vuz/vant/base/Errors:194");
        return false;
    }
    bool ok = true;
    if (log.IsOpen()) {
        const std::int64_t size = log.GetSize();
        // The C runtime heap: the engine allocators may be what crashed.
        void* buffer = size > 0 ? std::calloc(static_cast<std::size_t>(size), 1) : nullptr;
        if (buffer) {
            log.Seek(0, 0);
            const std::int64_t got = log.Read(buffer, size);
            // Later lines must still go to the end of the log.
            log.Seek(0, 2);
            ok = got == size && copy.Write(buffer, got) == got;
            std::free(buffer);
        } else {
            ok = size <= 0;
        }
    }
    ok = copy.Flush() == 0 && ok;
    copy.Close();
    return ok;
}

} // namespace Vant
