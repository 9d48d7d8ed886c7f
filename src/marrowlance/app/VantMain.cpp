#include "marrowlance/app/VantMain.h"

#include "engine/vant/app/harness/HarnessApplication.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/SplitCommandLine.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ApplicationUserFolder.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"

std::uint32_t NvOptimusEnablement = 1;
std::uint32_t AmdPowerXpressRequestHighPerformance = 1;

namespace {

constexpr const char* kMarrowlanceName = "Marrowlance";

} // namespace

std::int32_t VantMain(void*, void*, const char* commandLine, std::int32_t) {
    // The library's static initialisers ran when it was loaded: nothing to start here.
    Vant::Vector<Vant::UtfString> arguments = Vant::SplitCommandLine(commandLine ? commandLine : "");

    // The log and the crash reports go to the game's folder in the user's documents from the first line.
    Vant::SetApplicationUserFolder(kMarrowlanceName);
    // The harness until the game's application exists.
    Vant::UniquePtr<Vant::HarnessApplication> application = Vant::MakeUnique<Vant::HarnessApplication>(
        Vant::GetAllocatorCore(), Vant::ApplicationInfo(kMarrowlanceName, "", 0));

    // No timer resolution or COM apartment to set up on this platform.
    const std::int32_t result = Vant::ApplicationMain(arguments, *application);

    application.reset();
    arguments.clear();
    return result;
}
