#include "launcher/LauncherChecks.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Marrowlance {
namespace {

constexpr std::uint32_t kSse41Bit = 1u << 19;
constexpr long kAsusReference[] = {2, 3, 11};

// The standard conversion's reading of one version component, clamped to 32 bits.
long ReadAsusVersionComponent(const wchar_t* begin) {
    errno = 0;
    long value = std::wcstol(begin, nullptr, 10);
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return value;
}

} // namespace

bool HasSse41(std::uint32_t cpuidLeaf1Ecx) { return (cpuidLeaf1Ecx & kSse41Bit) != 0; }

bool ReadCpuidLeaf1Ecx(std::uint32_t& ecx) {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int c = 0;
    unsigned int d = 0;
    if (__get_cpuid_count(1, 0, &a, &b, &c, &d) == 0)
        return false;
    ecx = c;
    return true;
#else
    ecx = kSse41Bit;
    return true;
#endif
}

bool IsKernelAtLeast(const char* release, int major, int minor) {
    if (!release || *release < '0' || *release > '9')
        return false;
    char* end = nullptr;
    const long releaseMajor = std::strtol(release, &end, 10);
    long releaseMinor = 0;
    if (*end == '.' && end[1] >= '0' && end[1] <= '9')
        releaseMinor = std::strtol(end + 1, nullptr, 10);
    if (releaseMajor != major)
        return releaseMajor > major;
    return releaseMinor >= minor;
}

bool CheckOperatingSystem() {
    utsname name{};
    if (uname(&name) != 0)
        return false;
    return IsKernelAtLeast(name.release, kRequiredKernelMajor, kRequiredKernelMinor);
}

bool IsAsusDriverVersionOutdated(const wchar_t* version) {
    if (!version || !*version)
        return false;
    const wchar_t* component = version;
    for (long reference : kAsusReference) {
        const long value = component ? ReadAsusVersionComponent(component) : 0;
        if (value > reference)
            return false;
        if (value < reference)
            return true;
        if (component) {
            component = std::wcschr(component, L'.');
            if (component)
                ++component;
        }
    }
    return false;
}

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (i > 1)
            line.push_back(' ');
        const bool quoted = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        if (quoted)
            line.push_back('"');
        line += argument;
        if (quoted)
            line.push_back('"');
    }
    return line;
}

int ToExitStatus(int launcherResult) {
    if (launcherResult == 1)
        return 0;
    if (launcherResult == 0)
        return 1;
    return launcherResult;
}

} // namespace Marrowlance
