#pragma once

#include "platform/win32/StackWalker.h"
#include "vuz/vant/base/DebugAllocator.h"

namespace Vant {

// Collects a trace, one "file:line - function" line per frame, most recent call first. The
// frames of the exception raise and of the engine's own error reporting are left out, so a
// trace starts at the code that failed. The text lives on the C runtime heap.
class StackWalker : public ::StackWalker {
public:
    StackWalker();

    const DebugString& GetText() const { return m_text; }

    // The function name without its parameter list and qualifiers, as the trace shows it.
    static DebugString ShortFunctionName(const char* function);

protected:
    void OnCallstackEntry(const char* file, const char* module, const char* function, int line) override;

private:
    DebugString m_text;
};

} // namespace Vant
