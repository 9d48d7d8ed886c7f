#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/application/ApplicationInfo.h"
#include "vuz/vant/application/HeadlessApplication.h"
#include "vuz/vant/application/SplitCommandLine.h"

namespace ApplicationTest {

using Tokens = std::vector<std::string>;

Tokens Split(const char* commandLine) {
    Tokens tokens;
    for (const Vant::UtfString& token : Vant::SplitCommandLine(commandLine))
        tokens.emplace_back(token.data(), token.size());
    return tokens;
}

// Records which of Init and Run ran.
class RecordingApplication final : public Vant::ApplicationAbstract {
public:
    explicit RecordingApplication(std::int32_t initResult)
        : ApplicationAbstract(Vant::ApplicationInfo("N", "", 0)), m_initResult(initResult) {}
    std::int32_t Init(const Vant::Vector<Vant::UtfString>& arguments) override {
        m_arguments = arguments;
        calls += "init;";
        return m_initResult;
    }
    std::int32_t Run() override {
        calls += "run;";
        return 7;
    }

    std::string calls;

private:
    std::int32_t m_initResult;
};

} // namespace ApplicationTest

using ApplicationTest::Tokens;

TEST(SplitCommandLine, TokensAtBlanksWithQuotedParts) {
    struct Case {
        const char* commandLine;
        Tokens tokens;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"video_mode=1920x1080:32", {"video_mode=1920x1080:32"}},
        {"  a=1   b=2 ", {"a=1", "b=2"}},
        {"\"config=my settings.cfg\" x", {"config=my settings.cfg", "x"}},
        {"x \"\" y", {"x", "y"}},
        {"say\"hi there\"", {"say\"hi", "there\""}},
        {"\"unclosed quote and more", {"unclosed quote and more"}},
        {"\"a b\"c", {"a b", "c"}},
        {"tab\tinside", {"tab\tinside"}},
        {"caf\xC3\xA9=1", {"caf\xC3\xA9=1"}},
        {"bad\xFF=1 ok", {"bad\xFF=1", "ok"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTest::Split(c.commandLine), c.tokens) << c.commandLine;
}

TEST(ApplicationAbstract, TitleFromNameAndRevision) {
    Vant::ApplicationInfo info("Marrowlance", "", 0);
    EXPECT_EQ(std::string(info.GetTitle().c_str()), "Marrowlance");
    Vant::ApplicationInfo revised("N", "r1", 0);
    EXPECT_EQ(std::string(revised.GetTitle().c_str()), "N rev: r1");
    revised.m_title = Vant::UtfString("Own title");
    EXPECT_EQ(std::string(revised.GetTitle().c_str()), "Own title");
}

TEST(ApplicationAbstract, MainRunsOnlyAfterASuccessfulInit) {
    testing::internal::CaptureStdout();
    {
        ApplicationTest::RecordingApplication failing(0);
        EXPECT_EQ(Vant::ApplicationMain(Vant::SplitCommandLine("a b"), failing), 0);
        EXPECT_EQ(failing.calls, "init;");
    }
    {
        ApplicationTest::RecordingApplication working(1);
        EXPECT_EQ(Vant::ApplicationAbstract::GetInstance(), &working);
        EXPECT_EQ(Vant::ApplicationMain(Vant::SplitCommandLine("a \"b c\""), working), 7);
        EXPECT_EQ(working.calls, "init;run;");
        ASSERT_EQ(working.GetArguments().size(), 2u);
        EXPECT_EQ(std::string(working.GetArguments()[1].c_str()), "b c");
        EXPECT_NE(working.GetVfs(), nullptr);
    }
    EXPECT_EQ(Vant::ApplicationAbstract::GetInstance(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Destroying application"), std::string::npos);
}

TEST(HeadlessApplication, QuitBeforeRunStillStartsAndShutsDown) {
    class Counting final : public Vant::HeadlessApplication {
    public:
        Counting() : HeadlessApplication(Vant::ApplicationInfo("N", "", 0), false) {}
        void CreateFramework() override { calls += "start;"; }
        void DestroyFramework() override { calls += "stop;"; }
        void Tick(float) override {
            calls += "tick;";
            if (++ticks == 3)
                RequestQuit();
        }
        void UpdatePlatform(float, bool) override { calls += "platform;"; }
        std::string calls;
        int ticks = 0;
    };
    testing::internal::CaptureStdout();
    Counting early;
    early.RequestQuit();
    EXPECT_EQ(early.Run(), 1);
    EXPECT_EQ(early.calls, "start;stop;");

    // Until the states take over the platform update, the loop does it before each tick.
    Counting looping;
    EXPECT_EQ(looping.Run(), 1);
    EXPECT_EQ(looping.calls, "start;platform;tick;platform;tick;platform;tick;stop;");
    Counting byStates;
    byStates.SetPlatformUpdatedByStates(true);
    EXPECT_EQ(byStates.Run(), 1);
    EXPECT_EQ(byStates.calls, "start;tick;tick;tick;stop;");
    testing::internal::GetCapturedStdout();
}

TEST(HeadlessApplication, BaseFolderIsTheParentOfTheWorkingDirectory) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    testing::internal::CaptureStdout();
    {
        Vant::HeadlessApplication application(Vant::ApplicationInfo("N", "", 0), false);
        const std::string base(application.GetBaseFolder().c_str());
        EXPECT_EQ(base, std::string(cwd) + (std::string(cwd) == "/" ? "../" : "/../"));

        application.CreateRenderSystem("dx12", "Headless", 0);
        application.CreateRenderWindow(Vant::VideoMode(1920, 1080, 1, 1), "Headless");
        EXPECT_EQ(std::string(application.GetRenderSystemName().c_str()), "dx12");
        EXPECT_EQ(application.GetAdapterIndex(), 0);
        EXPECT_EQ(application.GetVideoMode().width, 1920u);
        EXPECT_EQ(application.GetVideoMode().borderless, 1);
    }
    testing::internal::GetCapturedStdout();
}
