#include "vuz/vant/base/Errors.h"

#include <cstdint>
#include <cstdlib>

#include "platform/win32/DebugApi.h"
#include "vuz/vant/base/DebugAllocator.h"
#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/base/StackWalker.h"

namespace Vant {
namespace {

constexpr std::uint32_t kNoncontinuableException = 0xC0000025;
constexpr std::uint32_t kExceptionNoncontinuable = 1;
constexpr int kBoxError = 1;
constexpr int kBoxAnswerBreak = 0;

} // namespace

void Abort(const char* message, const char* location, bool showDialog) {
    {
        // The text is built on the C runtime heap: the engine allocators may be what broke.
        DebugString text("VANT_ABORT( ");
        text += message ? message : "";
        text += " )";
        Log(text.c_str(), location ? location : "", true);
    }
    NativeFilePosix& logFile = GetLogFile();
    if (logFile.IsOpen())
        logFile.Flush();

    if (showDialog && GetShowCrashDialog()) {
        int answer = 0;
        {
            StackWalker walker;
            walker.ShowCallstack();
            answer =
                ShowDeveloperBox(kBoxError, message ? message : "", walker.GetText().c_str(), location ? location : "");
        }
        if (answer == kBoxAnswerBreak)
            DebugBreak();
    }
    RaiseException(kNoncontinuableException, kExceptionNoncontinuable, 0, nullptr);
    // Not reached: the raise of a noncontinuable exception does not return.
    std::abort();
}

int Assert(int kind, const char* message, const char* detail, const char* location) {
    return ShowDeveloperBox(kind, message, detail, location);
}

} // namespace Vant
