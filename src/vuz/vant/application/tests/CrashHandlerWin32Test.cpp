#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/crashdump/tests/CrashChild.h"
#include "vuz/vant/application/win32/BmpWriter.h"
#include "vuz/vant/application/win32/CrashHandlerWin32.h"
#include "vuz/vant/application/win32/ScreenshotSource.h"
#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/NonInteractiveDeveloperBoxPresenter.h"
#include "vuz/vant/base/UserFolder.h"

namespace {

using Vant::CrashHandlerWin32;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

TEST(CrashReporterCommandLine, FixedArgumentsThenExtraOnes) {
    const std::string extra = "/project=\"Marrow Lance\" /build=17";
    const std::string line = CrashHandlerWin32::BuildReporterCommandLine("CrashReporter.exe", "F", "I", false, &extra);
    EXPECT_EQ(line, "CrashReporter.exe /directory=\"F\" /minidump=\"I\" /modified=\"0\" /project=\"Marrow Lance\" "
                    "/build=17");
    EXPECT_EQ(CrashHandlerWin32::BuildReporterCommandLine("R", "/tmp/a b", "id", true, nullptr),
              "R /directory=\"/tmp/a b\" /minidump=\"id\" /modified=\"1\"");

    // The program receives the tokens a command-line parser makes of it: quotes keep blanks.
    EXPECT_EQ(CrashHandlerWin32::SplitCommandLine(line),
              (std::vector<std::string>{"CrashReporter.exe", "/directory=F", "/minidump=I", "/modified=0",
                                        "/project=Marrow Lance", "/build=17"}));
    EXPECT_EQ(CrashHandlerWin32::SplitCommandLine("  a\t\"\"  b  "), (std::vector<std::string>{"a", "", "b"}));
}

TEST(CrashReporterCommandLine, ArgumentsAreStoredAndReplaced) {
    CrashHandlerWin32::SetReporter(nullptr, nullptr);
    EXPECT_EQ(CrashHandlerWin32::GetReporterArguments(), "");
    Vant::SetCrashReporter("CrashReporter.exe", "/project=x");
    EXPECT_EQ(CrashHandlerWin32::GetReporterArguments(), "/project=x");
    CrashHandlerWin32::SetReporterArguments("/project=x Direct3D12");
    EXPECT_EQ(CrashHandlerWin32::GetReporterArguments(), "/project=x Direct3D12");
    CrashHandlerWin32::SetReporter(nullptr, nullptr);
    EXPECT_EQ(CrashHandlerWin32::GetReporterArguments(), "");
}

TEST(CrashGuess, OnlyNullAccessWithLittleMemory) {
    constexpr std::uint64_t MiB = 1024 * 1024;
    const CrashHandlerWin32::MemoryStatus lowFree{400 * MiB, 16384 * MiB};
    const CrashHandlerWin32::MemoryStatus smallMachine{1024 * MiB, 1536 * MiB};
    const CrashHandlerWin32::MemoryStatus plenty{8192 * MiB, 16384 * MiB};
    const std::string guess = "Crash guess : Not enough memory. Game requires at least 8gb of main memory.";
    int object = 0;
    EXPECT_EQ(CrashHandlerWin32::CrashGuess(0xC0000005u, nullptr, &lowFree), guess);
    EXPECT_EQ(CrashHandlerWin32::CrashGuess(0xC0000005u, nullptr, &smallMachine), guess);
    EXPECT_STREQ(CrashHandlerWin32::CrashGuess(0xC0000005u, nullptr, &plenty), "");
    EXPECT_STREQ(CrashHandlerWin32::CrashGuess(0xC0000005u, &object, &lowFree), "");
    EXPECT_STREQ(CrashHandlerWin32::CrashGuess(0xC0000025u, nullptr, &lowFree), "");
    EXPECT_STREQ(CrashHandlerWin32::CrashGuess(0xC0000005u, nullptr, nullptr), "");

    CrashHandlerWin32::MemoryStatus machine;
    ASSERT_TRUE(CrashHandlerWin32::QueryMemoryStatus(machine));
    EXPECT_GT(machine.totalPhysical, 0u);
    EXPECT_LE(machine.availablePhysical, machine.totalPhysical);
}

class FakeWindow : public Vant::ScreenshotSource {
public:
    bool CaptureClientArea(std::uint32_t& width, std::uint32_t& height, std::vector<std::uint8_t>& pixels) override {
        if (!visible)
            return false;
        width = 3;
        height = 2;
        pixels.clear();
        for (std::uint8_t i = 0; i < 6; ++i)
            pixels.insert(pixels.end(), {i, std::uint8_t(i + 10), std::uint8_t(i + 20), 0});
        return true;
    }
    bool visible = true;
};

TEST(CrashScreenshot, BitmapHeaderAndBottomUpRows) {
    EXPECT_EQ(Vant::BmpWriter::PixelBytes(1280, 720), 3686400u);
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("screenshot");
    const std::string path = (folder / "shot.bmp").string();

    FakeWindow window;
    ASSERT_TRUE(CrashHandlerWin32::SaveScreenshot(window, path.c_str()));
    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 54u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Read32(bytes, 2), 78u);
    EXPECT_EQ(Read32(bytes, 10), 54u);
    EXPECT_EQ(Read32(bytes, 14), 40u);
    EXPECT_EQ(Read32(bytes, 18), 3u);
    EXPECT_EQ(Read32(bytes, 22), 2u);
    EXPECT_EQ(Read32(bytes, 26), 1u | (32u << 16)); // planes, bits per pixel
    EXPECT_EQ(Read32(bytes, 30), 0u);
    // The top row (pixels 0..2) is stored last.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54]), 3);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54 + 12]), 0);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54 + 12 + 2]), 20);

    window.visible = false;
    const std::string hidden = (folder / "hidden.bmp").string();
    EXPECT_FALSE(CrashHandlerWin32::SaveScreenshot(window, hidden.c_str()));
    EXPECT_FALSE(fs::exists(hidden));
    fs::remove_all(folder);
}

std::string g_installFolder;
const char* InstallFolder() { return g_installFolder.c_str(); }

TEST(CrashHandlerInstall, CreatesDumpFolderAndRemoveRestoresSignalActions) {
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("crash_install");
    g_installFolder = (folder / "nested" / "user").string();
    Vant::SetUserFolderProvider(&InstallFolder);
    struct sigaction before {};
    sigaction(SIGSEGV, nullptr, &before);

    ASSERT_TRUE(CrashHandlerWin32::Install());
    EXPECT_TRUE(CrashHandlerWin32::IsInstalled());
    EXPECT_TRUE(fs::is_directory(folder / "nested" / "user" / "crash_info"));
    struct sigaction during {};
    sigaction(SIGSEGV, nullptr, &during);
    EXPECT_TRUE(during.sa_flags & SA_ONSTACK);

    Vant::RemoveCrashHandler();
    EXPECT_FALSE(CrashHandlerWin32::IsInstalled());
    struct sigaction after {};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    Vant::SetUserFolderProvider(nullptr);
    fs::remove_all(folder);
}

// --- Crashing children -----------------------------------------------------------------------

std::string g_childFolder;
const char* ChildFolder() { return g_childFolder.c_str(); }

Vant::NonInteractiveDeveloperBoxPresenter g_quietBox;
FakeWindow g_window;

void PrepareChild() {
    g_childFolder = Vant::Testing::CrashChildFolder();
    Vant::SetUserFolderProvider(&ChildFolder);
    Vant::SetDeveloperBoxPresenter(&g_quietBox);
    ASSERT_TRUE(CrashHandlerWin32::Install());
    if (const char* reporter = std::getenv("VANT_CRASH_CHILD_REPORTER")) {
        if (std::getenv("VANT_CRASH_CHILD_REPORTER_ARGV"))
            CrashHandlerWin32::SetReporterArgv(reporter,
                                               {"/project=Marrow Lance", "/comment=say \"hi\" /build=0", "/autosend"});
        else
            CrashHandlerWin32::SetReporter(reporter, "/project=\"Marrow Lance\" /build=17");
    }
    if (std::getenv("VANT_CRASH_CHILD_SCREENSHOT"))
        CrashHandlerWin32::SetScreenshotSource(&g_window);
    Vant::Log("the child is about to crash", "vuz/test/CrashChild");
}

__attribute__((no_sanitize("address", "undefined"), noinline)) void StoreThroughNullInChild() {
    volatile int* volatile pointer = nullptr;
    *pointer = 1;
}

TEST(DISABLED_CrashReportChild, Abort) {
    PrepareChild();
    Vant::Abort("child abort", "vuz/test/CrashChild:7");
}

TEST(DISABLED_CrashReportChild, NullAccess) {
    PrepareChild();
    StoreThroughNullInChild();
}

struct Report {
    std::string id;
    fs::path folder;
};

// The one report in the child's crash folder, with its three (or four) files.
Report FindReport(const fs::path& childFolder, bool screenshot) {
    Report report;
    report.folder = childFolder / "crash_info";
    const auto dumps = Vant::Testing::FilesEndingWith(report.folder, ".dmp");
    EXPECT_EQ(dumps.size(), 1u);
    if (dumps.empty())
        return report;
    report.id = dumps[0].stem().string();
    EXPECT_EQ(report.id.size(), 36u);
    EXPECT_TRUE(fs::exists(report.folder / (report.id + ".log")));
    EXPECT_TRUE(fs::exists(report.folder / (report.id + ".trace")));
    EXPECT_EQ(fs::exists(report.folder / (report.id + ".bmp")), screenshot);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(report.folder))
        ++files;
    EXPECT_EQ(files, screenshot ? 4u : 3u);
    return report;
}

TEST(CrashReport, AbortLeavesDumpLogAndTrace) {
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("crash_abort");
    const auto result = Vant::Testing::RunCrashChild("DISABLED_CrashReportChild.Abort", folder);
    EXPECT_TRUE(result.signaled);
    EXPECT_EQ(result.signal, SIGABRT);

    const Report report = FindReport(folder, false);
    ASSERT_FALSE(report.id.empty());
    const std::string log = ReadFile(report.folder / (report.id + ".log"));
    const std::string trace = ReadFile(report.folder / (report.id + ".trace"));
    EXPECT_NE(log.find("the child is about to crash"), std::string::npos);
    EXPECT_NE(log.find("vuz/test/CrashChild:7 - VANT_ABORT( child abort )"), std::string::npos);
    // The copy ends with the crash block of the crash that made it.
    const std::size_t crash = log.find("vuz/vant/application/win32/CrashHandlerWin32:81 - \n\n CRASH: \n");
    ASSERT_NE(crash, std::string::npos) << log;
    EXPECT_NE(log.find(trace, crash), std::string::npos);
    EXPECT_EQ(log.find("Crash guess"), std::string::npos);
    EXPECT_NE(trace.find("DISABLED_CrashReportChild_Abort_Test::TestBody"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Vant::Abort"), std::string::npos) << trace;
    // The full log is in the user folder too.
    EXPECT_NE(ReadFile(folder / "vant_logs.txt").find("VANT_ABORT( child abort )"), std::string::npos);
    fs::remove_all(folder);
}

TEST(CrashReport, NullAccessLeavesReportAndScreenshot) {
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("crash_null");
    const auto result =
        Vant::Testing::RunCrashChild("DISABLED_CrashReportChild.NullAccess", folder, {"VANT_CRASH_CHILD_SCREENSHOT=1"});
    EXPECT_TRUE(result.signaled);
    EXPECT_EQ(result.signal, SIGSEGV);

    const Report report = FindReport(folder, true);
    ASSERT_FALSE(report.id.empty());
    const std::string trace = ReadFile(report.folder / (report.id + ".trace"));
    EXPECT_EQ(trace.rfind("CrashHandlerWin32Test.cpp:", trace.find('\n')), 0u) << "the trace starts at the fault\n"
                                                                               << trace;
    EXPECT_NE(trace.find("StoreThroughNullInChild"), std::string::npos) << trace;
    EXPECT_EQ(ReadFile(report.folder / (report.id + ".bmp")).size(), 54u + 24u);
    fs::remove_all(folder);
}

// A script that writes its arguments, one a line, to argv.txt beside it.
fs::path WriteArgvScript(const fs::path& folder) {
    const fs::path script = folder / "reporter.sh";
    const fs::path argv = folder / "argv.txt";
    {
        std::ofstream out(script);
        // Written aside and renamed, so the test never reads half a file.
        out << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << argv.string() << ".part' && mv '" << argv.string()
            << ".part' '" << argv.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string WaitForArgv(const fs::path& argv) {
    // The reporter is detached: it may still be starting when the child is gone.
    for (int i = 0; i < 1000 && !fs::exists(argv); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFile(argv);
}

TEST(CrashReport, EachConfiguredArgumentReachesTheReporterWhole) {
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("crash_reporter_argv");
    const fs::path script = WriteArgvScript(folder);
    const auto result = Vant::Testing::RunCrashChild(
        "DISABLED_CrashReportChild.NullAccess", folder,
        {"VANT_CRASH_CHILD_REPORTER=" + script.string(), "VANT_CRASH_CHILD_REPORTER_ARGV=1"});
    EXPECT_TRUE(result.signaled);
    const Report report = FindReport(folder, false);
    ASSERT_FALSE(report.id.empty());
    const std::string expected = script.string() + "\n/directory=" + (folder / "crash_info").string() +
                                 "\n/minidump=" + report.id +
                                 "\n/modified=0\n/project=Marrow Lance\n/comment=say \"hi\" /build=0\n/autosend\n";
    EXPECT_EQ(WaitForArgv(folder / "argv.txt"), expected);
    fs::remove_all(folder);
}

TEST(CrashReport, AReporterThatCannotStartLeavesOneLineInTheCrashLog) {
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("crash_reporter_missing");
    const fs::path missing = folder / "no_such_reporter";
    const auto result = Vant::Testing::RunCrashChild("DISABLED_CrashReportChild.NullAccess", folder,
                                                     {"VANT_CRASH_CHILD_REPORTER=" + missing.string()});
    EXPECT_TRUE(result.signaled);
    const Report report = FindReport(folder, false);
    ASSERT_FALSE(report.id.empty());
    const std::string log = ReadFile(report.folder / (report.id + ".log"));
    const std::string line = "The crash reporter could not be started: " + missing.string() + " (";
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "one line";
    fs::remove_all(folder);
}

TEST(CrashReporterSettings, ArgumentsArePublishedWholeAndAProgramWithoutFolderIsResolvedOnce) {
    CrashHandlerWin32::SetReporterArgv("CrashReporter.exe", {"/comment=a \"b\" c", "/autosend"});
    const std::string program = CrashHandlerWin32::GetReporterProgram();
    const std::string self = fs::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(program, self + "/CrashReporter.exe");
    EXPECT_EQ(CrashHandlerWin32::GetReporterArgv(), (std::vector<std::string>{"/comment=a \"b\" c", "/autosend"}));

    // Changes racing with readers: every read sees one whole setting, never a mix. The reader may
    // start before the first change, so the setting it can see first is of the same form.
    CrashHandlerWin32::SetReporterArgv("/bin/reporter", {"a", "b"});
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop.load()) {
            const auto argv = CrashHandlerWin32::GetReporterArgv();
            ASSERT_EQ(argv.size(), 2u);
            ASSERT_EQ(argv[0].substr(1), argv[1].substr(1));
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const std::string text = std::to_string(i);
        CrashHandlerWin32::SetReporterArgv("/bin/reporter", {"a" + text, "b" + text});
    }
    stop = true;
    reader.join();
    EXPECT_EQ(CrashHandlerWin32::GetReporterProgram(), "/bin/reporter");

    std::vector<std::string> many(CrashHandlerWin32::kMaxReporterArguments + 3, "x");
    testing::internal::CaptureStdout();
    CrashHandlerWin32::SetReporterArgv("/bin/reporter", many);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(CrashHandlerWin32::GetReporterArgv().size(), CrashHandlerWin32::kMaxReporterArguments);
    CrashHandlerWin32::SetReporter(nullptr, nullptr);
    EXPECT_EQ(CrashHandlerWin32::GetReporterProgram(), "");
}

TEST(CrashReport, ReporterGetsFolderIdAndArguments) {
    const fs::path folder = Vant::Testing::MakeTemporaryFolder("crash_reporter");
    const fs::path script = folder / "reporter.sh";
    const fs::path argv = folder / "argv.txt";
    {
        std::ofstream out(script);
        // Written aside and renamed, so the test never reads half a file.
        out << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << argv.string() << ".part' && mv '" << argv.string()
            << ".part' '" << argv.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);

    const auto result = Vant::Testing::RunCrashChild("DISABLED_CrashReportChild.NullAccess", folder,
                                                     {"VANT_CRASH_CHILD_REPORTER=" + script.string()});
    EXPECT_TRUE(result.signaled);
    const Report report = FindReport(folder, false);
    ASSERT_FALSE(report.id.empty());

    // The reporter is detached: it may still be starting when the child is gone.
    for (int i = 0; i < 1000 && !fs::exists(argv); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(argv));
    const std::string expected = script.string() + "\n/directory=" + (folder / "crash_info").string() +
                                 "\n/minidump=" + report.id + "\n/modified=0\n/project=Marrow Lance\n/build=17\n";
    EXPECT_EQ(ReadFile(argv), expected);
    fs::remove_all(folder);
}

} // namespace
