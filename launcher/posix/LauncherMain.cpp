// The program's start on Linux: the command line that Windows hands to WinMain is built from the
// arguments, and the result becomes the exit status.

#include <string>
#include <vector>

#include "launcher/Launcher.h"
#include "launcher/LauncherChecks.h"
#include "platform/win32/LibraryApi.h"

namespace {

constexpr int kShowNormal = 1;

} // namespace

int main(int argc, char** argv) {
    const std::string joined = Marrowlance::JoinCommandLine(argc, argv);
    std::vector<char> commandLine(joined.begin(), joined.end());
    commandLine.push_back('\0');
    const int result = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), kShowNormal);
    return Marrowlance::ToExitStatus(result);
}
