#include "marrowlance/app/VantMain.h"

#include <exception>
#include <string>
#include <string_view>

#include "engine/vant/app/framework/ResourcePluginTable.h"
#include "engine/vant/app/harness/HarnessApplication.h"
#include "marrowlance/app/GameResourcePlugins.h"
#include "marrowlance/app/GameplayConfigVariables.h"
#include "marrowlance/app/MarrowlanceApp.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/PluginHostContext.h"
#include "vuz/vant/application/SplitCommandLine.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/ApplicationUserFolder.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/Vector.h"

std::uint32_t NvOptimusEnablement = 1;
std::uint32_t AmdPowerXpressRequestHighPerformance = 1;

namespace Marrowlance {

bool NamesHarnessState(const Vant::Vector<Vant::UtfString>& arguments) {
    constexpr std::string_view kKey = "headless_harness";
    for (const Vant::UtfString& argument : arguments) {
        const std::string_view text(argument.c_str(), argument.size());
        if (text.size() >= kKey.size() && text.substr(0, kKey.size()) == kKey &&
            (text.size() == kKey.size() || text[kKey.size()] == '='))
            return true;
    }
    return false;
}

} // namespace Marrowlance

std::int32_t VantMain(void*, void*, const char* commandLine, std::int32_t) {
    // The library's static initialisers ran when it was loaded: nothing to start here.
    Vant::Vector<Vant::UtfString> arguments = Vant::SplitCommandLine(commandLine ? commandLine : "");

    // The log and the crash reports go to the game's folder in the user's documents from the first line.
    Vant::SetApplicationUserFolder(Marrowlance::MarrowlanceApp::kName);
    // The game's settings exist before the configuration is read, whichever application runs: the
    // shipped files set them.
    Marrowlance::GetGameplayConfigVariables();
    Vant::UniquePtr<Vant::ApplicationAbstract> application;
    if (Marrowlance::NamesHarnessState(arguments)) {
        application = Vant::MakeUnique<Vant::HarnessApplication>(
            Vant::GetAllocatorCore(), Vant::ApplicationInfo(Marrowlance::MarrowlanceApp::kName, "", 0));
    } else {
        application = Vant::MakeUnique<Marrowlance::MarrowlanceApp>(Vant::GetAllocatorCore(),
                                                                    Marrowlance::MarrowlanceApp::MakeApplicationInfo());
    }

    // No timer resolution or COM apartment to set up on this platform.
    const std::int32_t result = Vant::ApplicationMain(arguments, *application);

    application.reset();
    arguments.clear();
    return result;
}

Vant::World* VantRegisterComponents(Vant::World* world) {
    if (!world)
        return nullptr;
    // Nothing may unwind into the host: a world that runs out of component ids keeps what it got.
    try {
        Marrowlance::RegisterComponents(*world);
    } catch (const std::exception& error) {
        Vant::Log((std::string("ERROR: registering the game's component types failed: ") + error.what()).c_str(),
                  "marrowlance/app/VantMain");
    }
    return world;
}

void VantRegisterResourcePlugins(Vant::ResourceManager* manager) {
    if (!manager)
        return;
    Vant::ResourceManagerPluginSink sink(*manager);
    Marrowlance::RegisterResourcePlugins(sink);
}

bool VantInitializePlugin(void*, Vant::PluginHostContext* context) {
    if (!context) {
        Vant::Log("ERROR: VantInitializePlugin called without a host context; nothing installed",
                  "marrowlance/app/VantMain");
        return false;
    }
    if (context->profilingAllocator)
        Vant::SetGlobalAllocator(context->profilingAllocator);
    if (context->allocatorCore)
        Vant::SetAllocatorCore(context->allocatorCore);
    if (context->singletonFactory)
        Vant::SetSingletonRegistry(context->singletonFactory);
    if (context->application)
        Vant::ApplicationAbstract::SetInstance(context->application);
    // The runtime started when the library was loaded.
    return true;
}

bool InitializeCRT() {
    // The runtime and the static initialisers started when the library was loaded.
    return true;
}
