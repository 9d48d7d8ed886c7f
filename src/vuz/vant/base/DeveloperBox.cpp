#include "vuz/vant/base/DeveloperBox.h"

#include <cstdio>

namespace Vant {

int ShowDeveloperBox(int kind, const char* message, const char* detail, const char* location) {
    // Without a window the box is its text on standard error, answered at once: errors abort,
    // everything else continues.
    static const char* const kTitles[] = {"Information", "Error", "Assertion"};
    const char* title = kind >= 0 && kind <= 2 ? kTitles[kind] : "Message";
    std::fprintf(stderr, "[%s] %s\n", title, message ? message : "");
    if (location && *location)
        std::fprintf(stderr, "  at %s\n", location);
    if (detail && *detail)
        std::fprintf(stderr, "%s\n", detail);
    std::fflush(stderr);
    return kind == 1 ? 1 : 2;
}

} // namespace Vant
