#pragma once

// Runs one disabled test of this test executable in a child process, for tests of paths that end the
// process by a signal: the child re-executes /proc/self/exe with a filter naming that test.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Vant::Testing {

// Environment variable through which the child learns its working folder.
inline constexpr const char* kCrashChildFolderVariable = "VANT_CRASH_CHILD_FOLDER";

inline std::filesystem::path MakeTemporaryFolder(const std::string& name) {
    const char* base = std::getenv("VANT_TEST_TMP");
    std::filesystem::path folder = std::filesystem::path(base ? base : "/tmp") /
                                   (name + "_" + std::to_string(getpid()) + "_" + std::to_string(std::rand()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The folder the parent handed to this child, or empty when this is not a child run.
inline std::string CrashChildFolder() {
    const char* value = std::getenv(kCrashChildFolderVariable);
    return value ? value : "";
}

struct ChildResult {
    bool exited = false;
    int exitCode = -1;
    bool signaled = false;
    int signal = 0;
};

// Runs the test `filter` (a DISABLED_ test) in a child with `folder` in its environment and waits for
// it, at most `limit`; a child that does not end by then is killed.
inline ChildResult RunCrashChild(const std::string& filter, const std::filesystem::path& folder,
                                 std::vector<std::string> extraEnvironment = {},
                                 std::chrono::seconds limit = std::chrono::seconds(120)) {
    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + filter,
                                          "--gtest_also_run_disabled_tests"};
    std::vector<std::string> environment;
    std::string asan = "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:"
                       "allow_user_segv_handler=1:detect_leaks=0";
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("ASAN_OPTIONS=", 0) == 0)
            asan += ":" + text.substr(13);
        else if (text.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 || text.rfind("GTEST_SHARD_INDEX=", 0) == 0)
            continue; // the child runs its one test whatever shard the parent is
        else if (text.rfind(kCrashChildFolderVariable, 0) != 0)
            environment.push_back(text);
    }
    environment.push_back(asan);
    environment.push_back(std::string(kCrashChildFolderVariable) + "=" + folder.string());
    for (auto& extra : extraEnvironment)
        environment.push_back(std::move(extra));

    std::vector<char*> argv, envp;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    ChildResult result;
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start the child process";
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the child process did not end in time";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signaled = WIFSIGNALED(status);
    result.signal = result.signaled ? WTERMSIG(status) : 0;
    return result;
}

// Files of `folder` whose name ends with `suffix`.
inline std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder,
                                                          const std::string& suffix) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(entry.path());
    }
    return found;
}

} // namespace Vant::Testing
