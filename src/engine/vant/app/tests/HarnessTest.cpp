#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/vant/app/framework/DisplayConfigVariables.h"
#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/harness/HarnessApplication.h"
#include "engine/vant/app/harness/HarnessConfigVariables.h"
#include "engine/vant/app/harness/HarnessInput.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/SplitCommandLine.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/save/NullSaveProvider.h"

namespace HarnessTest {

// Input that ends after a few polls, counting them.
class EndingInput final : public Vant::HarnessInput {
public:
    explicit EndingInput(int pollsBeforeEnd) : m_left(pollsBeforeEnd) {}
    bool Read(Vant::UtfString& arrived) override {
        ++polls;
        if (m_left-- > 0) {
            arrived += "ignored line\n";
            return true;
        }
        return false;
    }
    std::atomic<int> polls{0};

private:
    int m_left;
};

// The harness with the process's services replaced: no scheduler, no resource manager, settings from
// a store and registry of its own, no save containers; the data from a base folder of the test's.
class TestHarnessEnvironment final : public AppTest::SpyEnvironment {
public:
    explicit TestHarnessEnvironment(AppTest::EventLog* log)
        : SpyEnvironment(log), store(std::make_shared<Vant::Config>()) {
        registry.SetConfig(store);
    }
    Vant::Config& GetConfigStore() override { return *store; }
    Vant::ConfigVarRegistry& GetConfigRegistry() override { return registry; }
    Vant::SaveInterface& GetSaveInterface() override { return saves; }

    std::shared_ptr<Vant::Config> store;
    Vant::ConfigVarRegistry registry;
    Vant::NullSaveProvider saves;
};

class TestHarness final : public Vant::HarnessApplication {
public:
    TestHarness(Vant::HarnessInput* input, Vant::FrameworkEnvironment* environment, std::string base)
        : HarnessApplication(Vant::ApplicationInfo("Marrowlance", "", 0), false, input, environment),
          m_base(std::move(base)) {}
    Vant::UtfString GetBaseFolder() const override { return Vant::UtfString(m_base.c_str()); }

private:
    std::string m_base;
};

} // namespace HarnessTest

TEST(Harness, BootMountsTheDataReadsItsInputToTheEndAndQuits) {
    const std::string base = MakeTestFolder("vant_harness");
    Vant::PathUtils::CreateDirectories((base + "/data/scripts").c_str());
    std::ofstream(base + "/data/scripts/types.kvp") << "building\n";
    std::ofstream(base + "/data/readme.txt") << "x";

    AppTest::EventLog log;
    HarnessTest::TestHarnessEnvironment environment(&log);
    HarnessTest::EndingInput input(3);
    testing::internal::CaptureStdout();
    std::int32_t result = 0;
    bool window = false;
    std::string display;
    {
        HarnessTest::TestHarness harness(&input, &environment, base);
        result = Vant::ApplicationMain(Vant::SplitCommandLine("any=1"), harness);
        window = harness.HasRenderWindow();
        display = std::string(harness.GetDisplayName().c_str());
        EXPECT_EQ(harness.GetFramework(), nullptr);
        EXPECT_EQ(harness.GetVideoMode().width, 1280u);
    }
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(result, 1);
    EXPECT_TRUE(window);
    EXPECT_EQ(display, "Headless");
    EXPECT_GE(input.polls.load(), 4);
    EXPECT_NE(output.find(" * Video Mode: 1280x720:32\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Boot: mounted files: 2\n"), std::string::npos) << output;
    EXPECT_NE(output.find("[WARNING] Unknown config variable: `any` on the command line"), std::string::npos) << output;
    EXPECT_EQ(output.find("headless_harness"), std::string::npos) << output;
    // The machine stopped every state it ran.
    EXPECT_NE(output.find("Destroying application"), std::string::npos);
}

TEST(Harness, FirstStateThatDoesNotExistIsReportedAndBootRuns) {
    struct Case {
        const char* value;
        const char* report;
    };
    const Case cases[] = {
        {"Benchmark", "[ERROR] headless_harness `Benchmark` names no harness state (benchmark, boot, console, "
                      "resources); boot runs"},
        {"Boot",
         "[ERROR] headless_harness `Boot` names no harness state (benchmark, boot, console, resources); boot runs"},
        {"", "[ERROR] headless_harness `` names no harness state (benchmark, boot, console, resources); boot runs"},
    };
    const std::string base = MakeTestFolder("vant_harness");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AppTest::EventLog log;
        HarnessTest::TestHarnessEnvironment environment(&log);
        HarnessTest::EndingInput input(0);
        Vant::GetHeadlessHarnessVariable().Set(Vant::UtfString(c.value));
        testing::internal::CaptureStdout();
        std::int32_t result = 0;
        {
            HarnessTest::TestHarness harness(&input, &environment, base);
            result = Vant::ApplicationMain(Vant::Vector<Vant::UtfString>(), harness);
        }
        const std::string output = testing::internal::GetCapturedStdout();
        Vant::GetHeadlessHarnessVariable().ResetToDefault();
        EXPECT_EQ(result, 1);
        EXPECT_NE(output.find(c.report), std::string::npos) << output;
        EXPECT_NE(output.find("Boot: mounted files: 0\n"), std::string::npos) << output;
        EXPECT_GE(input.polls.load(), 1);
    }
}

TEST(Harness, ResourcesMountsTheDataAndQuitsWithoutWaitingForInput) {
    const std::string base = MakeTestFolder("vant_harness");
    Vant::PathUtils::CreateDirectories((base + "/data/scripts").c_str());
    std::ofstream(base + "/data/scripts/types.kvp") << "building\n";
    std::ofstream(base + "/data/readme.txt") << "x";

    AppTest::EventLog log;
    HarnessTest::TestHarnessEnvironment environment(&log);
    // Input that never ends: the state must not read it.
    HarnessTest::EndingInput input(INT_MAX);
    Vant::GetHeadlessHarnessVariable().Set(Vant::UtfString("resources"));
    testing::internal::CaptureStdout();
    std::int32_t result = 0;
    {
        HarnessTest::TestHarness harness(&input, &environment, base);
        result = Vant::ApplicationMain(Vant::Vector<Vant::UtfString>(), harness);
    }
    const std::string output = testing::internal::GetCapturedStdout();
    Vant::GetHeadlessHarnessVariable().ResetToDefault();
    EXPECT_EQ(result, 1);
    EXPECT_NE(output.find("Resources: mounted files: 2\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("headless_harness"), std::string::npos) << output;
    EXPECT_EQ(output.find("Boot:"), std::string::npos) << output;
    EXPECT_EQ(input.polls.load(), 0);
    // Then the start is finished and the local user signed in, in that order.
    const std::size_t types = output.find("Loaded entity types from `scripts/types.kvp`:");
    const std::size_t entering = output.find("Entering SignInState...");
    const std::size_t settings = output.find("Config variables:\n");
    EXPECT_NE(output.find(" * building (", types), std::string::npos) << output;
    const std::size_t signedIn = output.find("Resources: signed in as pc_user\n");
    EXPECT_NE(types, std::string::npos) << output;
    EXPECT_LT(types, entering);
    EXPECT_LT(entering, settings);
    EXPECT_LT(settings, signedIn);
    EXPECT_NE(signedIn, std::string::npos) << output;
}

namespace HarnessTest {

// Loads fail as a damaged disk makes them fail; stores succeed.
class FailingLoads final : public Vant::NullSaveProvider {
public:
    using SaveInterface::Load;
    boost::future<Vant::SaveLoadResult> Load(const Vant::UtfString&, int, const Vant::SaveParams&,
                                             const Vant::SaveStreamFilter&) override {
        return boost::make_ready_future(Vant::SaveLoadResult(Vant::SaveError(5, "read failed", 5)));
    }
};

} // namespace HarnessTest

TEST(Harness, ResourcesEndsReportedWhenTheUsersSettingsCannotBeLoaded) {
    const std::string base = MakeTestFolder("vant_harness");
    AppTest::EventLog log;
    HarnessTest::TestHarnessEnvironment environment(&log);
    HarnessTest::FailingLoads failing;
    struct FailingEnvironment final : AppTest::SpyEnvironment {
        FailingEnvironment(AppTest::EventLog* log, HarnessTest::TestHarnessEnvironment& inner,
                           Vant::SaveInterface& saves)
            : SpyEnvironment(log), m_inner(inner), m_saves(saves) {}
        Vant::Config& GetConfigStore() override { return m_inner.GetConfigStore(); }
        Vant::ConfigVarRegistry& GetConfigRegistry() override { return m_inner.GetConfigRegistry(); }
        Vant::SaveInterface& GetSaveInterface() override { return m_saves; }
        HarnessTest::TestHarnessEnvironment& m_inner;
        Vant::SaveInterface& m_saves;
    } failingEnvironment(&log, environment, failing);
    HarnessTest::EndingInput input(INT_MAX);
    Vant::GetHeadlessHarnessVariable().Set(Vant::UtfString("resources"));
    testing::internal::CaptureStdout();
    std::int32_t result = 0;
    {
        HarnessTest::TestHarness harness(&input, &failingEnvironment, base);
        result = Vant::ApplicationMain(Vant::Vector<Vant::UtfString>(), harness);
    }
    const std::string output = testing::internal::GetCapturedStdout();
    Vant::GetHeadlessHarnessVariable().ResetToDefault();
    EXPECT_EQ(result, 1);
    EXPECT_NE(output.find("[ERROR] Resources: loading `user_config` failed; the sign-in cannot end"), std::string::npos)
        << output;
    EXPECT_NE(output.find("[ERROR] Save failed: read failed with platform error: 5"), std::string::npos);
    EXPECT_EQ(output.find("Resources: signed in"), std::string::npos);
}

TEST(Harness, BenchmarkMeasuresARunOfRenderedFramesWritesItsDataFileAndReportsIt) {
    const std::string base = MakeTestFolder("vant_harness");
    // The data file lands where the name says: the name carries the test's folder.
    const std::string name = base + "/smoke";
    AppTest::EventLog log;
    HarnessTest::TestHarnessEnvironment environment(&log);
    HarnessTest::EndingInput input(INT_MAX);
    Vant::GetHeadlessHarnessVariable().Set(Vant::UtfString("benchmark"));
    Vant::GetBenchmarkNameVariable().Set(Vant::UtfString(name.c_str()));
    Vant::GetBenchmarkLengthVariable().Set(0.5f);
    Vant::GetFrameworkConfigVariables().benchmarkShowSections.Set("Render=CompositorUpdate");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::int32_t result = 0;
    {
        HarnessTest::TestHarness harness(&input, &environment, base);
        result = Vant::ApplicationMain(Vant::Vector<Vant::UtfString>(), harness);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string output = testing::internal::GetCapturedStdout();
    Vant::GetHeadlessHarnessVariable().ResetToDefault();
    Vant::GetBenchmarkNameVariable().ResetToDefault();
    Vant::GetBenchmarkLengthVariable().Set(10.0f);
    Vant::GetFrameworkConfigVariables().benchmarkShowSections.ResetToDefault();

    EXPECT_EQ(result, 1);
    const std::size_t start = output.find("#BENCHMARK_START: " + name + "\n");
    const std::size_t end = output.find("#BENCHMARK_END: " + name + "\n");
    ASSERT_NE(start, std::string::npos) << output;
    ASSERT_NE(end, std::string::npos) << output;
    EXPECT_LT(start, end);
    std::ifstream file(name + ".zds");
    std::ostringstream data;
    data << file.rdbuf();
    EXPECT_NE(data.str().find("key=\"" + name + "_CompositorUpdate_ft_avg\""), std::string::npos) << data.str();
    EXPECT_NE(data.str().find("key=\"" + name + "_benchmark_time\" value=\"0.500000\""), std::string::npos)
        << data.str();
    // The dialog of a run without a window: the report on standard error.
    EXPECT_NE(errors.find("Benchmark results: " + name + "\nFramerate (higher is better)"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("\nRender   "), std::string::npos) << errors;
    EXPECT_EQ(input.polls.load(), 0);
}
