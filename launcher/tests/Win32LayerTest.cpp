#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/ErrorApi.h"
#include "platform/win32/LibraryApi.h"
#include "platform/win32/SyncApi.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"

namespace Win32LayerTest {

constexpr const wchar_t* kTestMutexName = L"vant-layer-test-mutex";

// Points the runtime folder at a fresh folder for the test, and back afterwards.
class RuntimeFolder {
public:
    RuntimeFolder() : m_folder(MakeTestFolder("vant_runtime")) {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    }
    ~RuntimeFolder() {
        if (m_hadPrevious)
            setenv("XDG_RUNTIME_DIR", m_previous.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& Path() const { return m_folder; }

private:
    std::string m_folder;
    std::string m_previous;
    bool m_hadPrevious = false;
};

} // namespace Win32LayerTest

TEST(Win32Layer, NamedMutexAdmitsOneOwnerUntilReleased) {
    Win32LayerTest::RuntimeFolder runtime;
    EXPECT_EQ(Win32Layer::GetMutexLockPath(Win32LayerTest::kTestMutexName),
              runtime.Path() + "/vant-layer-test-mutex.lock");

    const HANDLE first = CreateMutexW(nullptr, TRUE, Win32LayerTest::kTestMutexName);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    // Another open of the lock, as another process would make it.
    const HANDLE second = CreateMutexW(nullptr, TRUE, Win32LayerTest::kTestMutexName);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CloseHandle(second));

    EXPECT_TRUE(ReleaseMutex(first));
    const HANDLE third = CreateMutexW(nullptr, TRUE, Win32LayerTest::kTestMutexName);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(CloseHandle(third));
    EXPECT_TRUE(CloseHandle(first));
}

TEST(Win32Layer, NamedMutexRefusesALockFileItDidNotMake) {
    Win32LayerTest::RuntimeFolder runtime;
    const std::string lock = runtime.Path() + "/vant-layer-test-mutex.lock";
    // A link placed where the lock goes is not followed.
    ASSERT_EQ(symlink((runtime.Path() + "/elsewhere").c_str(), lock.c_str()), 0);
    EXPECT_EQ(CreateMutexW(nullptr, TRUE, Win32LayerTest::kTestMutexName), nullptr);
    EXPECT_FALSE(FileExists(runtime.Path() + "/elsewhere"));
    unlink(lock.c_str());
    // Nor is a folder.
    ASSERT_EQ(mkdir(lock.c_str(), 0700), 0);
    EXPECT_EQ(CreateMutexW(nullptr, TRUE, Win32LayerTest::kTestMutexName), nullptr);
    rmdir(lock.c_str());

    // Without a runtime folder, or with one that is missing or no folder, the lock goes to the
    // temporary folder, under the user's id.
    const std::string inTemporary = "/a_b-" + std::to_string(getuid()) + ".lock";
    for (const std::string& folder : {runtime.Path() + "/missing", lock + "-file"}) {
        SCOPED_TRACE(folder);
        if (folder == lock + "-file") {
            std::FILE* file = std::fopen(folder.c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fclose(file);
        }
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        const std::string path = Win32Layer::GetMutexLockPath(L"a/b");
        EXPECT_NE(path.find(inTemporary), std::string::npos) << path;
        EXPECT_EQ(path.rfind(folder, 0), std::string::npos) << path;
    }
    unsetenv("XDG_RUNTIME_DIR");
    const std::string path = Win32Layer::GetMutexLockPath(L"a/b");
    EXPECT_NE(path.find(inTemporary), std::string::npos) << path;
}

TEST(Win32Layer, LibrariesAndTheirProcedures) {
    const HMODULE missing = LoadLibraryA("libvant_no_such_library.so");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

    const HMODULE libc = LoadLibraryW(L"libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_NE(GetProcAddress(libc, "getpid"), nullptr);
    EXPECT_EQ(GetProcAddress(libc, "vant_no_such_procedure"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(libc));
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}
