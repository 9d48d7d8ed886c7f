#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "marrowlance/app/AppEvents.h"
#include "marrowlance/app/GameControllerServices.h"
#include "marrowlance/app/GameplayConfigVariables.h"
#include "marrowlance/app/MarrowlanceApp.h"
#include "marrowlance/app/VantMain.h"
#include "vuz/vant/application/HeadlessApplication.h"
#include "vuz/vant/application/PluginHostContext.h"
#include "vuz/vant/application/SplitCommandLine.h"
#include "vuz/vant/application/win32/CrashHandlerWin32.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/vfs/Vfs.h"

namespace MarrowlanceAppTest {

using Vant::UtfString;

TEST(MarrowlanceApp, NameAndVersion) {
    const Vant::ApplicationInfo info = Marrowlance::MarrowlanceApp::MakeApplicationInfo();
    EXPECT_EQ(info.m_name, UtfString("Marrowlance"));
    EXPECT_EQ(info.m_revision, UtfString("SVN_21974.TC_350"));
}

TEST(MarrowlanceApp, ControllerIdsAreLoggedWithTheirKindNames) {
    const struct {
        Vant::ControllerId id;
        const char* text;
    } cases[] = {
        {{Vant::ControllerType::KEYBOARD, 0}, "ControllerId( KEYBOARD, 0 )"},
        {{Vant::ControllerType::PAD, 3}, "ControllerId( PAD, 3 )"},
        {{Vant::ControllerType::MOUSE, 18446744073709551615ull}, "ControllerId( MOUSE, 18446744073709551615 )"},
        {{Vant::ControllerType::MULTITOUCH, 1}, "ControllerId( MULTITOUCH, 1 )"},
        {Vant::ControllerId::NONE, "ControllerId( INVALID, 4294967295 )"},
        {{static_cast<Vant::ControllerType>(9), 2}, "ControllerId( INVALID, 2 )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Marrowlance::FormatControllerId(c.id).c_str()), c.text);
}

TEST(MarrowlanceApp, ACrashCommentChangeReachesTheApplicationUntilItsFrameworkGoes) {
    auto& comment = Marrowlance::GetGameplayConfigVariables().autosendCrashComment;
    comment.Set(UtfString("before"));
    {
        Marrowlance::MarrowlanceApp app(Marrowlance::MarrowlanceApp::MakeApplicationInfo(), false);
        EXPECT_EQ(app.GetCrashComment(), UtfString("before")) << "taken at construction";
        comment.Set(UtfString("froze in the menu"));
        EXPECT_EQ(app.GetCrashComment(), UtfString("froze in the menu"));
        app.DestroyFramework();
        comment.Set(UtfString("later"));
        EXPECT_EQ(app.GetCrashComment(), UtfString("froze in the menu"));
    }
    comment.ResetToDefault();
}

TEST(MarrowlanceApp, CrashReporterArgumentsKeepTheCommentWholeAndFollowItsChanges) {
    using Args = std::vector<std::string>;
    const Args fixed = {"/project=Windows_Executable_OPTIMIZED_Stable", "/build=350", "/application=Marrowlance"};
    const struct {
        const char* build;
        const char* comment;
        bool configured;
        Args tail;
    } cases[] = {
        {"350", "", true, {}},
        {"350", "froze in the menu", true, {"/comment=froze in the menu", "/autosend"}},
        {"350", "say \"hi\" /build=0", true, {"/comment=say \"hi\" /build=0", "/autosend"}},
        {"0", "froze", false, {}},
    };
    for (const auto& c : cases) {
        Args arguments;
        EXPECT_EQ(Marrowlance::MarrowlanceApp::BuildCrashReporterArguments(c.build, UtfString(c.comment), arguments),
                  c.configured)
            << c.comment;
        Args expected;
        if (c.configured) {
            expected = fixed;
            expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        }
        EXPECT_EQ(arguments, expected) << c.comment;
    }

    // The application hands them to the crash handler at construction and on every change.
    auto& comment = Marrowlance::GetGameplayConfigVariables().autosendCrashComment;
    comment.ResetToDefault();
    {
        Marrowlance::MarrowlanceApp app(Marrowlance::MarrowlanceApp::MakeApplicationInfo(), false);
        EXPECT_EQ(Vant::CrashHandlerWin32::GetReporterArgv(), fixed);
        const std::string program = Vant::CrashHandlerWin32::GetReporterProgram();
        ASSERT_GT(program.size(), std::strlen("/CrashReporter.exe"));
        EXPECT_EQ(program.front(), '/') << "resolved to the executable's folder";
        EXPECT_EQ(program.substr(program.size() - 18), "/CrashReporter.exe");
        comment.Set(UtfString("a \"quoted\" comment"));
        EXPECT_EQ(Vant::CrashHandlerWin32::GetReporterArgv().size(), 5u);
        EXPECT_EQ(Vant::CrashHandlerWin32::GetReporterArgv()[3], "/comment=a \"quoted\" comment");
        comment.Set(UtfString());
        EXPECT_EQ(Vant::CrashHandlerWin32::GetReporterArgv(), fixed) << "an emptied comment drops the autosend";
        // The framework goes: the callback is removed first, later changes reach nobody.
        app.DestroyFramework();
        comment.Set(UtfString("after"));
        EXPECT_EQ(Vant::CrashHandlerWin32::GetReporterArgv(), fixed);
    }
    comment.ResetToDefault();
    Vant::CrashHandlerWin32::SetReporter(nullptr, nullptr);
}

TEST(MarrowlanceApp, TheHarnessRunsOnlyWhenTheCommandLineNamesIt) {
    const struct {
        const char* commandLine;
        bool harness;
    } cases[] = {
        {"", false},
        {"video_mode=1920x1080:32", false},
        {"headless_harness=console", true},
        {"video_mode=1 headless_harness=benchmark benchmark_length=5", true},
        {"headless_harness", true},
        {"headless_harnesses=1", false},
        {"my_headless_harness=boot", false},
        {"\"headless_harness=resources\"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marrowlance::NamesHarnessState(Vant::SplitCommandLine(c.commandLine)), c.harness) << c.commandLine;
}

TEST(MarrowlanceApp, SuspendAndResumeReachTheRenderingStateFirstAndThenTheStates) {
    AppTest::EventLog log;
    AppTest::SpyEnvironment environment{&log};
    AppTest::SpyApplication application{&log};
    AppTest::SpyFramework framework(&application, &environment, &log);
    framework.makeRenderingState = true;
    framework.Init(Vant::SharedPtr<Vant::AppState>());
    ASSERT_NE(framework.GetRenderingState(), nullptr);
    std::vector<std::string> heard;
    Vant::FrameworkEventNode states;
    states.SetBus(&framework.GetMsm().GetEventBus());
    states.Subscribe<Marrowlance::SuspendEvent>([&](Marrowlance::SuspendEvent&) {
        heard.push_back(framework.GetRenderingState()->IsSuspended() ? "suspend after rendering" : "suspend");
    });
    states.Subscribe<Marrowlance::ResumeEvent>([&](Marrowlance::ResumeEvent&) {
        heard.push_back(framework.GetRenderingState()->IsSuspended() ? "resume" : "resume after rendering");
    });

    testing::internal::CaptureStdout();
    Marrowlance::SuspendGame(framework);
    EXPECT_TRUE(framework.GetRenderingState()->IsSuspended());
    framework.GetMsm().GetEventBus().Update(0.0f);
    Marrowlance::ResumeGame(framework);
    EXPECT_FALSE(framework.GetRenderingState()->IsSuspended());
    framework.GetMsm().GetEventBus().Update(0.0f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(heard, (std::vector<std::string>{"suspend after rendering", "resume after rendering"}));

    states.UnsubscribeAll();
    framework.Shutdown();

    // Without a framework there is nothing to tell.
    Marrowlance::MarrowlanceApp app(Marrowlance::MarrowlanceApp::MakeApplicationInfo(), false);
    app.Suspend();
    app.Resume();
}

TEST(MarrowlanceApp, TheControllersGuiStepBuildsTheGuiAndActivatesTheRenderingState) {
    AppTest::EventLog log;
    AppTest::SpyEnvironment environment{&log};
    AppTest::SpyApplication application{&log};
    AppTest::SpyFramework framework(&application, &environment, &log);
    framework.makeRenderingState = true;
    framework.Init(Vant::SharedPtr<Vant::AppState>());
    auto* rendering = static_cast<AppTest::SpyRenderingState*>(framework.GetRenderingState().get());
    ASSERT_NE(rendering, nullptr);
    Vant::Vfs vfs;
    {
        Marrowlance::GameControllerServices services(framework, vfs, "");
        services.InitGui();
        ASSERT_TRUE(AppTest::WaitUntil([&] { return rendering->IsGuiInitialized(); }));
        EXPECT_NE(rendering->GetPopupManager(), nullptr);
        framework.Update(0.0f);
        EXPECT_TRUE(AppTest::WaitUntil([&] { return rendering->enters == 1; }));
    }
    framework.Shutdown();
}

// A host's global allocator that the library must never take once it has its own.
class RefusedHostAllocator final : public Vant::Allocator {
public:
    void* Allocate(std::size_t) override {
        ADD_FAILURE() << "the host's second global allocator was used";
        return nullptr;
    }
    void Free(void*) override { ADD_FAILURE() << "the host's second global allocator was used"; }
    bool Owns(void*&) override { return false; }
};

TEST(MarrowlanceApp, APluginHostLendsItsCoreFactoryAndApplicationButNotASecondGlobalAllocator) {
    Vant::Allocator* const global = Vant::GetGlobalAllocator();
    Vant::AllocatorCore* const core = Vant::GetAllocatorCore();
    RefusedHostAllocator hostGlobal;
    Vant::AllocatorCore hostCore;
    Vant::SingletonFactory hostFactory;
    const Vant::ApplicationInfo info = Marrowlance::MarrowlanceApp::MakeApplicationInfo();
    Vant::HeadlessApplication host(info, false);
    Vant::HeadlessApplication library(info, false);
    ASSERT_EQ(Vant::ApplicationAbstract::GetInstance(), &library);

    Vant::PluginHostContext context;
    context.singletonFactory = &hostFactory;
    context.profilingAllocator = &hostGlobal;
    context.allocatorCore = &hostCore;
    context.application = &host;
    const bool started = VantInitializePlugin(nullptr, &context);
    Vant::Allocator* const globalAfter = Vant::GetGlobalAllocator();
    Vant::AllocatorCore* const coreAfter = Vant::GetAllocatorCore();
    Vant::SingletonFactory* const factoryAfter = Vant::GetSingletonRegistry();
    // Put back before anything else allocates or asks for a singleton.
    Vant::SetAllocatorCore(core);
    Vant::SetSingletonRegistry(nullptr);

    EXPECT_TRUE(started);
    EXPECT_EQ(globalAfter, global);
    EXPECT_EQ(coreAfter, &hostCore);
    EXPECT_EQ(factoryAfter, &hostFactory);
    EXPECT_EQ(Vant::ApplicationAbstract::GetInstance(), &host);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(VantInitializePlugin(nullptr, nullptr));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("without a host context"), std::string::npos);
    EXPECT_EQ(Vant::ApplicationAbstract::GetInstance(), &host) << "a null context installs nothing";
}

TEST(MarrowlanceApp, GuiDefinitionsListTheirMaterials) {
    const struct {
        const char* text;
        bool found;
        const char* materials;
    } cases[] = {
        {"GUI\n{\n id gui/a\n width 10\n height 10\n layout\n {\n  movie\n  {\n   type movie\n   material m/one\n  }\n"
         "  group\n  {\n   type group\n   layout\n   {\n    image\n    {\n     type image\n     material m/two\n"
         "    }\n   }\n  }\n }\n}\n",
         true, "m/one,m/two,"},
        {"GUI\n{\n id gui/empty\n width 1\n height 1\n}\n", true, ""},
        {"GUI\n{\n width 1\n}\n", false, ""},
        {"Other\n{\n id x\n}\n", false, ""},
        {"", false, ""},
        {"GUI\n{\n id gui/broken\n layout\n {\n", true, ""},
    };
    for (const auto& c : cases) {
        Vant::Vector<UtfString> materials;
        testing::internal::CaptureStdout();
        const bool found = Marrowlance::CollectGuiDefinitionMaterials(c.text, "test.gui", materials);
        testing::internal::GetCapturedStdout();
        std::string joined;
        for (const UtfString& material : materials)
            joined += std::string(material.c_str()) + ",";
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_EQ(joined, c.materials) << c.text;
    }
}

TEST(MarrowlanceApp, ALocalisationTableNeedsAHeaderOfTwoFields) {
    const struct {
        const char* text;
        bool table;
    } cases[] = {
        {"KEY;ENGLISH\nloading;Loading\n", true},
        {"KEY;ENGLISH;GERMAN\r\n", true},
        {"KEY;ENGLISH", true},
        {"KEY\nloading;Loading\n", false},
        {"KEY;\n", false},
        {";ENGLISH\n", false},
        {"\nKEY;ENGLISH\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marrowlance::IsLocalizationTable(c.text), c.table) << '"' << c.text << '"';
}

} // namespace MarrowlanceAppTest
