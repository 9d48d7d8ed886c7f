#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/app/framework/DisplayConfigVariables.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/SaveConfigContainers.h"
#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/framework/port/HeadlessRenderBackendPort.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/config/CommandLineArgs.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/save/SaveFolderProvider.h"

namespace FrameworkStartupTest {

using AppTest::EventLog;
using Lines = std::vector<std::string>;

std::string Std(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

void WriteStartupFile(const std::string& path, const std::string& text) {
    Vant::PathUtils::CreateDirectories(path.substr(0, path.rfind('/')).c_str());
    std::ofstream(path, std::ios::binary) << text;
}

// The framework reads its settings from a store, registry and save folder of the test's own.
class IsolatedConfigEnvironment : public AppTest::SpyEnvironment {
public:
    IsolatedConfigEnvironment(EventLog* log, const std::string& saves)
        : SpyEnvironment(log), store(std::make_shared<Vant::Config>()), saveProvider(saves.c_str()) {
        registry.SetConfig(store);
    }
    Vant::Config& GetConfigStore() override { return *store; }
    Vant::ConfigVarRegistry& GetConfigRegistry() override { return registry; }
    Vant::SaveInterface& GetSaveInterface() override { return saveProvider; }

    std::shared_ptr<Vant::Config> store;
    Vant::ConfigVarRegistry registry;
    Vant::SaveFolderProvider saveProvider;
};

// The render and window settings go back to their defaults after each case.
class FrameworkDisplayTest : public ::testing::Test {
protected:
    void TearDown() override {
        Vant::DisplayConfigVariables& variables = Vant::GetDisplayConfigVariables();
        variables.renderSystem.ResetToDefault();
        variables.videoAdapter.ResetToDefault();
        variables.monitor.ResetToDefault();
        variables.videoMode.ResetToDefault();
        variables.fullScreen.ResetToDefault();
        variables.mouseClamp.ResetToDefault();
    }

    std::unique_ptr<Vant::Framework> MakeFramework(Vant::HeadlessRenderBackendPort** backend) {
        auto framework =
            std::make_unique<Vant::Framework>(nullptr, &application, Vant::SharedPtr<Vant::AppState>(), &environment);
        Vant::FrameworkPorts ports;
        auto headless = Vant::MakeUnique<Vant::HeadlessRenderBackendPort>(Vant::GetAllocatorCore());
        *backend = headless.get();
        ports.renderBackend = std::move(headless);
        framework->SetPorts(std::move(ports));
        log.Clear();
        return framework;
    }

    EventLog log;
    AppTest::SpyEnvironment environment{&log};
    AppTest::SpyApplication application{&log};
};

} // namespace FrameworkStartupTest

using FrameworkStartupTest::FrameworkDisplayTest;

TEST_F(FrameworkDisplayTest, SettingsAreCorrectedToWhatTheBackEndOffers) {
    struct Case {
        const char* what;
        const char* renderSystem;
        bool d3d12Supported;
        const char* adapter;
        const char* monitor;
        const char* videoMode;
        std::int32_t fullScreen;
        // Stored afterwards.
        const char* storedRenderSystem;
        const char* storedAdapter;
        const char* storedMonitor;
        const char* storedMode;
        // What the application was asked for.
        FrameworkStartupTest::Lines calls;
    };
    const Case cases[] = {
        {"defaults",
         "dx12",
         true,
         "",
         "",
         "1280x720:32",
         0,
         "dx12",
         "",
         "Headless",
         "1280x720:32",
         {"render system [dx12] [] -1", "window 1280x720 full 0 borderless 0 on [Headless]"}},
        {"no Direct3D 12",
         "dx12",
         false,
         "0#Headless",
         "Headless",
         "1920x1080:32",
         1,
         "",
         "0#Headless",
         "Headless",
         "1920x1080:32",
         {"render system [] [Headless] 0", "window 1920x1080 full 1 borderless 0 on [Headless]"}},
        {"other letter case",
         "DX12",
         true,
         "0#Other",
         "Gone",
         "1920x1080",
         2,
         "",
         "",
         "Headless",
         "1920x1080:32",
         {"render system [] [] -1", "window 1920x1080 full 1 borderless 1 on [Headless]"}},
        {"size the display cannot show",
         "dx11",
         true,
         "Headless",
         "Headless",
         "1000x700:32",
         0,
         "",
         "",
         "Headless",
         "1920x1080:32",
         {"render system [] [] -1", "window 1920x1080 full 0 borderless 0 on [Headless]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vant::HeadlessRenderBackendPort* backend = nullptr;
        auto framework = MakeFramework(&backend);
        backend->SetD3D12Supported(c.d3d12Supported);
        Vant::DisplayConfigVariables& variables = Vant::GetDisplayConfigVariables();
        variables.renderSystem.Set(Vant::UtfString(c.renderSystem));
        variables.videoAdapter.Set(Vant::UtfString(c.adapter));
        variables.monitor.Set(Vant::UtfString(c.monitor));
        variables.videoMode.Set(Vant::UtfString(c.videoMode));
        variables.fullScreen.Set(c.fullScreen);

        testing::internal::CaptureStdout();
        framework->SelectRenderSystem();
        framework->CreateRenderWindow();
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(FrameworkStartupTest::Std(variables.renderSystem.Get()), c.storedRenderSystem);
        EXPECT_EQ(FrameworkStartupTest::Std(variables.videoAdapter.Get()), c.storedAdapter);
        EXPECT_EQ(FrameworkStartupTest::Std(variables.monitor.Get()), c.storedMonitor);
        EXPECT_EQ(FrameworkStartupTest::Std(variables.videoMode.Get()), c.storedMode);
        EXPECT_EQ(log.Lines(), c.calls);
        // The block is logged as configured, then as corrected.
        const std::string first = std::string(" * Video Mode: ") + c.videoMode + "\n";
        const std::string last = std::string(" * Video Mode: ") + c.storedMode + "\n";
        EXPECT_NE(output.find(first), std::string::npos) << output;
        EXPECT_NE(output.rfind(last), std::string::npos) << output;
        EXPECT_LT(output.find(first), output.rfind(last)) << output;
        EXPECT_NE(output.find(": Adapter List:\n"), std::string::npos) << output;
        EXPECT_NE(output.find(": 0#Headless\n"), std::string::npos) << output;
        const bool askedForD3d12 = std::string(c.renderSystem) == "dx12";
        EXPECT_EQ(output.find("D3D12RenderSystem::IsSupported: ") != std::string::npos, askedForD3d12) << output;
    }
}

TEST_F(FrameworkDisplayTest, ModeThatNoDisplayCanCheckAndThatIsNoModeFallsBackToTheDefault) {
    struct Case {
        const char* videoMode;
        const char* stored;
        const char* window;
    };
    // Without displays a mode is kept as it is; one that gives no size is replaced, and stored.
    const Case cases[] = {
        {"garbage", "1280x720:32", "window 1280x720 full 0 borderless 0 on [Gone]"},
        {"0x1080:32", "1280x720:32", "window 1280x720 full 0 borderless 0 on [Gone]"},
        {"1920x1080", "1280x720:32", "window 1280x720 full 0 borderless 0 on [Gone]"},
        {"800x600:32", "800x600:32", "window 800x600 full 0 borderless 0 on [Gone]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoMode);
        Vant::HeadlessRenderBackendPort* backend = nullptr;
        auto framework = MakeFramework(&backend);
        backend->SetDisplays(Vant::Vector<Vant::RenderDisplayInfo>());
        Vant::DisplayConfigVariables& variables = Vant::GetDisplayConfigVariables();
        variables.monitor.Set(Vant::UtfString("Gone"));
        variables.videoMode.Set(Vant::UtfString(c.videoMode));
        testing::internal::CaptureStdout();
        framework->CreateRenderWindow();
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(FrameworkStartupTest::Std(variables.videoMode.Get()), c.stored);
        EXPECT_EQ(FrameworkStartupTest::Std(variables.monitor.Get()), "Gone");
        EXPECT_EQ(log.Lines(), FrameworkStartupTest::Lines{c.window});
        const bool replaced = std::string(c.videoMode) != c.stored;
        EXPECT_EQ(output.find(std::string("[WARNING] video_mode `") + c.videoMode + "` is not a video mode; using `" +
                              "1280x720:32`") != std::string::npos,
                  replaced)
            << output;
        EXPECT_NE(output.rfind(std::string(" * Video Mode: ") + c.stored + "\n"), std::string::npos) << output;
    }
}

TEST_F(FrameworkDisplayTest, ConfigVariablesBlockListsTheFourSettingsInOrder) {
    Vant::HeadlessRenderBackendPort* backend = nullptr;
    auto framework = MakeFramework(&backend);
    Vant::GetDisplayConfigVariables().videoAdapter.Set(Vant::UtfString("0#Headless"));
    testing::internal::CaptureStdout();
    framework->LogDisplayConfig();
    const std::string output = testing::internal::GetCapturedStdout();
    const char* lines[] = {
        "-------------------------",   "Config Variables:", "-------------------------", " * Render System: dx12",
        " * Adapter Name: 0#Headless", " * Display Name: ", " * Video Mode: 1280x720:32"};
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = output.find(std::string(" - ") + line + "\n", at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << output;
        at = found + 1;
    }
}

TEST_F(FrameworkDisplayTest, MouseClampFollowsItsSettingWhileTheFrameworkLives) {
    Vant::HeadlessRenderBackendPort* backend = nullptr;
    auto framework = MakeFramework(&backend);
    Vant::GetDisplayConfigVariables().mouseClamp.Set(true);
    testing::internal::CaptureStdout();
    framework->CreateRenderWindow();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(application.input.mouse.clip, "mode 2;rect 0,0,0,0;");
    Vant::GetDisplayConfigVariables().mouseClamp.Set(false);
    EXPECT_EQ(application.input.mouse.clip, "mode 2;rect 0,0,0,0;mode 1;");

    // Without a mouse nothing is clipped, and after the framework nothing changes.
    application.input.hasMouse = false;
    Vant::GetDisplayConfigVariables().mouseClamp.Set(true);
    framework.reset();
    application.input.hasMouse = true;
    Vant::GetDisplayConfigVariables().mouseClamp.Set(false);
    EXPECT_EQ(application.input.mouse.clip, "mode 2;rect 0,0,0,0;mode 1;");
}

TEST(FrameworkLoadConfig, EachSourceAndTheCommandLineInTheirOrder) {
    const std::string root = MakeTestFolder("vant_framework_config");
    const std::string base = root + "/game";
    FrameworkStartupTest::WriteStartupFile(base + "/config/initial_config.cfg",
                                           "set f1 initial\nset f2 initial\nset f3 initial\nset f4 initial\n"
                                           "set f5 initial\nset f6 initial\n");
    FrameworkStartupTest::WriteStartupFile(base + "/config/initial_config_win.cfg",
                                           "set f2 win\nset f3 win\nset f4 win\nset f5 win\nset f6 win\n");
    {
        Vant::SaveFolderProvider provider((root + "/saves").c_str());
        Vant::SaveConfigContainers containers(provider);
        ASSERT_TRUE(
            containers.Write("config", "local.cfg", "set f3 local\nset f4 local\nset f5 local\nset f6 local\n"));
        ASSERT_TRUE(containers.Write("config", "developer.cfg", "set f4 developer\nset f5 x\n"));
    }
    FrameworkStartupTest::WriteStartupFile(base + "/extra.cfg", "set f5 extra\nset f6 extra\n");

    struct Case {
        const char* commandLine;
        const char* expected[7]; // f0 to f6
    };
    const Case cases[] = {
        {"f6=cmd", {"default", "initial", "win", "local", "developer", "x", "cmd"}},
        // A file named on the command line is read instead of developer.cfg.
        {"config=extra.cfg \"f0=two words\"", {"two words", "initial", "win", "local", "local", "extra", "extra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        AppTest::EventLog log;
        FrameworkStartupTest::IsolatedConfigEnvironment environment(&log, root + "/saves");
        std::vector<std::unique_ptr<Vant::ConfigVariable<Vant::UtfString>>> variables;
        for (int i = 0; i <= 6; ++i) {
            const std::string name = "f" + std::to_string(i);
            variables.push_back(std::make_unique<Vant::ConfigVariable<Vant::UtfString>>(
                name.c_str(), Vant::kConfigFlagDebug, Vant::UtfString("default"), &environment.registry));
        }
        AppTest::SpyApplication application(&log);
        application.baseFolder = base;
        application.arguments = Vant::CommandLineArgs::SplitCommandLine(c.commandLine);
        Vant::Framework framework(nullptr, &application, Vant::SharedPtr<Vant::AppState>(), &environment);
        testing::internal::CaptureStdout();
        framework.LoadConfig();
        const std::string output = testing::internal::GetCapturedStdout();
        for (int i = 0; i <= 6; ++i)
            EXPECT_EQ(FrameworkStartupTest::Std(variables[i]->Get()), c.expected[i]) << "f" << i;
        EXPECT_EQ(output.find("[WARNING]"), std::string::npos) << output;
        Vant::UtfString initial;
        EXPECT_TRUE(framework.GetInitialConfig().TryGetStoredValue("f2", initial));
        EXPECT_EQ(FrameworkStartupTest::Std(initial), "win");
        EXPECT_FALSE(framework.GetInitialConfig().TryGetStoredValue("f0", initial));
    }
}
