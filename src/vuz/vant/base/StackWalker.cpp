#include "vuz/vant/base/StackWalker.h"

#include <cstdio>
#include <cstring>

namespace Vant {
namespace {

// Frames that only raise or report the failure. The C library names are where the raise of
// this platform ends up when a walk runs from a signal handler.
const char* const kHiddenFrames[] = {
    "RaiseException",
    "Vant::Abort",
    "Vant::Assert",
    "raise",
    "abort",
    "gsignal",
    "pthread_kill",
    "__pthread_kill_implementation",
    "__pthread_kill_internal",
};

bool IsHidden(const DebugString& function) {
    for (const char* hidden : kHiddenFrames) {
        if (function == hidden)
            return true;
    }
    return false;
}

bool EndsWith(const DebugString& text, const char* suffix) {
    std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

} // namespace

StackWalker::StackWalker() : ::StackWalker(OptionsAll, nullptr, 0, nullptr) {}

DebugString StackWalker::ShortFunctionName(const char* function) {
    DebugString name(function ? function : "");
    // Qualifiers after the parameter list: "f() const", "f() &&", "f() [clone .cold]".
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const char* qualifier : {" const", " volatile", " &&", " &", " noexcept"}) {
            if (EndsWith(name, qualifier)) {
                name.resize(name.size() - std::strlen(qualifier));
                trimmed = true;
            }
        }
        if (!name.empty() && name.back() == ']') {
            std::size_t open = name.rfind(" [");
            if (open != DebugString::npos) {
                name.resize(open);
                trimmed = true;
            }
        }
    }
    // Drop the parameter list: the parenthesised group that ends the name.
    if (!name.empty() && name.back() == ')') {
        int depth = 0;
        for (std::size_t i = name.size(); i-- > 0;) {
            if (name[i] == ')')
                ++depth;
            else if (name[i] == '(' && --depth == 0) {
                if (i > 0)
                    name.resize(i);
                break;
            }
        }
    }
    return name;
}

void StackWalker::OnCallstackEntry(const char* file, const char* /*module*/, const char* function, int line) {
    DebugString name = ShortFunctionName(function);
    if (IsHidden(name))
        return;
    const char* fileName = file;
    for (const char* p = file; *p; ++p) {
        if (*p == '/' || *p == '\\')
            fileName = p + 1;
    }
    char number[16];
    std::snprintf(number, sizeof(number), "%d", line);
    m_text += fileName;
    m_text += ':';
    m_text += number;
    m_text += " - ";
    m_text += name;
    m_text += '\n';
}

} // namespace Vant
