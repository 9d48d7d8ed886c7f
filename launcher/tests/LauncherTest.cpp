#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "launcher/LauncherChecks.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"

extern char** environ;

namespace LauncherTest {

namespace fs = std::filesystem;

constexpr const char* kLibraryName = "libmarrowlance_dll_win_release.so";
constexpr const char* kSecondCopyText = "Failed to start game: The Marrowlance is already running!\n";

struct Run {
    int status = -1000;
    std::string errors;
};

// A started launcher: its standard error is read when it is waited for.
struct Child {
    pid_t pid = -1;
    int errorPipe = -1;
};

// A folder with a copy of the launcher and, when given, a fixture under the game library's name,
// and a runtime folder of its own for the single-instance lock.
class LauncherFolder {
public:
    explicit LauncherFolder(const char* fixture) {
        m_root = MakeTestFolder("vant_launcher");
        fs::create_directories(m_root + "/game");
        fs::create_directories(m_root + "/runtime");
        fs::permissions(m_root + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
        fs::copy_file(VANT_LAUNCHER_PROGRAM, Program());
        if (fixture)
            InstallLibrary(fixture);
    }
    ~LauncherFolder() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    void InstallLibrary(const char* fixture) {
        fs::copy_file(fixture, m_root + "/game/" + kLibraryName, fs::copy_options::overwrite_existing);
    }
    std::string GameFolder() const { return m_root + "/game"; }
    std::string Program() const { return m_root + "/game/marrowlance_win_release"; }
    std::string LogPath() const { return m_root + "/calls.txt"; }
    std::string ReleasePath() const { return m_root + "/release"; }
    std::string Calls() const { return ReadWholeFile(LogPath()); }

    Child Start(const std::vector<std::string>& arguments, const std::vector<std::string>& settings) const {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (text.rfind("XDG_RUNTIME_DIR=", 0) != 0 && text.rfind("LAUNCHER_FIXTURE_", 0) != 0)
                environment.push_back(text);
        }
        environment.push_back("XDG_RUNTIME_DIR=" + m_root + "/runtime");
        environment.push_back("LAUNCHER_FIXTURE_LOG=" + LogPath());
        environment.insert(environment.end(), settings.begin(), settings.end());
        std::vector<std::string> argv = {Program()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());

        int pipes[2];
        if (pipe(pipes) != 0)
            return Child();
        std::vector<char*> argvPointers;
        for (std::string& text : argv)
            argvPointers.push_back(text.data());
        argvPointers.push_back(nullptr);
        std::vector<char*> environmentPointers;
        for (std::string& text : environment)
            environmentPointers.push_back(text.data());
        environmentPointers.push_back(nullptr);

        const pid_t pid = fork();
        if (pid == 0) {
            dup2(pipes[1], STDERR_FILENO);
            close(pipes[0]);
            close(pipes[1]);
            execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
            _exit(127);
        }
        close(pipes[1]);
        return Child{pid, pipes[0]};
    }

    // The exit status, or -1000 when the launcher did not end by itself within a long while.
    static Run Wait(Child child) {
        Run run;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        char buffer[4096];
        bool open = child.errorPipe >= 0;
        while (open) {
            pollfd descriptor{child.errorPipe, POLLIN, 0};
            if (poll(&descriptor, 1, 100) > 0) {
                const ssize_t count = read(child.errorPipe, buffer, sizeof(buffer));
                if (count > 0)
                    run.errors.append(buffer, static_cast<std::size_t>(count));
                else
                    open = false;
            }
            if (std::chrono::steady_clock::now() > giveUp) {
                kill(child.pid, SIGKILL);
                break;
            }
        }
        if (child.errorPipe >= 0)
            close(child.errorPipe);
        int status = 0;
        if (child.pid > 0 && waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        return run;
    }

    Run RunToEnd(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& settings = {}) const {
        return Wait(Start(arguments, settings));
    }

private:
    std::string m_root;
};

bool WaitForCalls(const LauncherFolder& folder, const std::string& text) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (folder.Calls().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace LauncherTest

using LauncherTest::LauncherFolder;

TEST(Launcher, MissingLibraryEndsWith3AndReleasesTheLock) {
    LauncherFolder folder(nullptr);
    const LauncherTest::Run missing = folder.RunToEnd();
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(
        missing.errors.find("Unable to load game dll!: ERROR: unable to load: `libmarrowlance_dll_win_release.so`\n"),
        std::string::npos)
        << missing.errors;

    // The next start finds no running copy.
    folder.InstallLibrary(VANT_LAUNCHER_FIXTURE_ENTRY);
    const LauncherTest::Run next = folder.RunToEnd();
    EXPECT_EQ(next.status, 0) << next.errors;
    EXPECT_EQ(next.errors, "");
}

TEST(Launcher, LibraryWithoutEntryEndsWith2AfterTheSwitch) {
    LauncherFolder folder(VANT_LAUNCHER_FIXTURE_NOENTRY);
    const LauncherTest::Run run = folder.RunToEnd();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "Entry procedure not found: ERROR: entry procedure not found\n");
    EXPECT_EQ(folder.Calls(), "EnableASUSIntegration\n");
}

TEST(Launcher, EntryResultBecomesTheExitStatusAfterTheSwitch) {
    struct Case {
        const char* result;
        int status;
    };
    // A normal end (1) and a failed start (0) take the Linux meanings; other results pass.
    const Case cases[] = {{"42", 42}, {"1", 0}, {"0", 1}, {"-1", 255}, {"3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LauncherFolder folder(VANT_LAUNCHER_FIXTURE_ENTRY);
        const LauncherTest::Run run = folder.RunToEnd({}, {std::string("LAUNCHER_FIXTURE_RESULT=") + c.result});
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_EQ(folder.Calls(), "EnableASUSIntegration\nVantMain []\n");
    }
}

TEST(Launcher, ArgumentsReachTheEntryAsOneCommandLine) {
    LauncherFolder folder(VANT_LAUNCHER_FIXTURE_ENTRY);
    const LauncherTest::Run run = folder.RunToEnd({"video_mode=1920x1080:32", "config=my settings.cfg", "x\"y", "é"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(folder.Calls(), "EnableASUSIntegration\nVantMain [video_mode=1920x1080:32 \"config=my settings.cfg\" "
                              "x\"y é]\n");
}

TEST(Launcher, SecondCopyWhileTheFirstRunsEndsWith255AndTheFirstGoesOn) {
    LauncherFolder folder(VANT_LAUNCHER_FIXTURE_ENTRY);
    const LauncherTest::Child first =
        folder.Start({"first"}, {"LAUNCHER_FIXTURE_RELEASE=" + folder.ReleasePath(), "LAUNCHER_FIXTURE_RESULT=42"});
    ASSERT_TRUE(LauncherTest::WaitForCalls(folder, "waiting\n")) << folder.Calls();

    const LauncherTest::Run second = folder.RunToEnd({"second"});
    EXPECT_EQ(second.status, 255);
    EXPECT_EQ(second.errors, LauncherTest::kSecondCopyText);
    // The second copy never loaded the library.
    EXPECT_EQ(folder.Calls().find("second"), std::string::npos) << folder.Calls();

    std::ofstream(folder.ReleasePath()) << "go";
    const LauncherTest::Run firstRun = LauncherFolder::Wait(first);
    EXPECT_EQ(firstRun.status, 42) << firstRun.errors;

    // Once the first has ended, a new start runs.
    const LauncherTest::Run restart = folder.RunToEnd({"again"});
    EXPECT_EQ(restart.status, 0) << restart.errors;
    EXPECT_NE(folder.Calls().find("VantMain [again]\n"), std::string::npos) << folder.Calls();
}

TEST(Launcher, SecondRuntimeLibraryThatDoesNotLoadEndsWith255BeforeTheGameLibrary) {
    LauncherFolder folder(VANT_LAUNCHER_FIXTURE_ENTRY);
    // Found beside the launcher first, as the system searches; the first runtime library loads.
    std::ofstream(folder.GameFolder() + "/libgcc_s.so.1") << "not a library";
    const LauncherTest::Run run = folder.RunToEnd();
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.errors.find("Missing C++ runtime libraries!: Install the GNU C++ runtime (package libstdc++6) from "
                              "https://packages.debian.org/stable/libstdc++6\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(folder.Calls(), "");
}

TEST(Launcher, LockIsFreeAfterACrashAndNotKeptByProgramsTheGameStarted) {
    LauncherFolder folder(VANT_LAUNCHER_FIXTURE_ENTRY);
    // Killed inside the entry: no exit status, and the next start runs.
    const LauncherTest::Run crashed = folder.RunToEnd({"crash"}, {"LAUNCHER_FIXTURE_CRASH=1"});
    EXPECT_EQ(crashed.status, -1000);
    const LauncherTest::Run afterCrash = folder.RunToEnd({"after"});
    EXPECT_EQ(afterCrash.status, 0) << afterCrash.errors;

    // A program the game started, still running, does not hold the lock.
    const std::string pidFile = folder.ReleasePath() + ".pid";
    const LauncherTest::Run spawner = folder.RunToEnd({"spawn"}, {"LAUNCHER_FIXTURE_SPAWN=" + pidFile});
    EXPECT_EQ(spawner.status, 0) << spawner.errors;
    int child = 0;
    std::ifstream(pidFile) >> child;
    ASSERT_GT(child, 0);
    EXPECT_EQ(kill(child, 0), 0) << "the started program still runs";
    const LauncherTest::Run next = folder.RunToEnd({"next"});
    EXPECT_EQ(next.status, 0) << next.errors;
    kill(child, SIGKILL);
    EXPECT_NE(folder.Calls().find("VantMain [next]\n"), std::string::npos) << folder.Calls();
}

TEST(LauncherChecks, CommandLineJoinsArgumentsForTheLibrarySplitter) {
    struct Case {
        std::vector<const char*> arguments; // after the program's name
        const char* expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{"a=1"}, "a=1"},
        {{"a=1", "b=2"}, "a=1 b=2"},
        {{"title=two words"}, "\"title=two words\""},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"x", "", "y"}, "x \"\" y"},
        {{"say\"hi"}, "say\"hi"},
        {{"  "}, "\"  \""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"marrowlance_win_release"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(Marrowlance::JoinCommandLine(static_cast<int>(argv.size()), argv.data()), c.expected);
    }
}

TEST(LauncherChecks, MachineDeciders) {
    EXPECT_TRUE(Marrowlance::HasSse41(1u << 19));
    EXPECT_TRUE(Marrowlance::HasSse41(0xFFFFFFFFu));
    EXPECT_FALSE(Marrowlance::HasSse41(0));
    EXPECT_FALSE(Marrowlance::HasSse41(~(1u << 19)));
    std::uint32_t ecx = 0;
    ASSERT_TRUE(Marrowlance::ReadCpuidLeaf1Ecx(ecx));
    EXPECT_TRUE(Marrowlance::HasSse41(ecx)) << "this machine runs SSE4.1 code";

    struct KernelCase {
        const char* release;
        bool atLeast317;
    };
    const KernelCase kernels[] = {
        {"3.17.0", true},   {"3.17", true},
        {"3.16.99", false}, {"3.2.0-4-amd64", false},
        {"4.0", true},      {"6.1.0-18-amd64", true},
        {"2.6.32", false},  {"10", true},
        {"3", false},       {"", false},
        {"x.y", false},     {"3.x", false},
    };
    for (const KernelCase& k : kernels)
        EXPECT_EQ(Marrowlance::IsKernelAtLeast(k.release, 3, 17), k.atLeast317) << k.release;
    EXPECT_TRUE(Marrowlance::CheckOperatingSystem());

    struct AsusCase {
        const wchar_t* version;
        bool outdated;
    };
    const AsusCase drivers[] = {
        {L"2.3.11", false}, {L"2.3.10", true},     {L"2.3.12", false},  {L"2.3.11.5", false},
        {L"2.2.99", true},  {L"2.4.0", false},     {L"3.0.0", false},   {L"1.9.99", true},
        {L"2.3", true},     {L"2", true},          {L"3", false},       {L"", false},
        {L"x.y.z", true},   {L" 2. 3. 11", false}, {L"2.3.11x", false}, {L"99999999999.0", false},
        {L"-5.0.0", true},  {L"2.3.-11", true},    {L"2..11", true},    {L"2.4junk", false},
    };
    for (std::size_t i = 0; i < std::size(drivers); ++i)
        EXPECT_EQ(Marrowlance::IsAsusDriverVersionOutdated(drivers[i].version), drivers[i].outdated) << "case " << i;

    struct StatusCase {
        int result;
        int status;
    };
    const StatusCase statuses[] = {{1, 0}, {0, 1}, {2, 2}, {3, 3}, {42, 42}, {-1, -1}};
    for (const StatusCase& s : statuses)
        EXPECT_EQ(Marrowlance::ToExitStatus(s.result), s.status) << s.result;
}
