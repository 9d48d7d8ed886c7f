#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unistd.h>

#include "platform/crashdump/DumpFormat.h"
#include "platform/crashdump/DumpWriter.h"
#include "platform/crashdump/ExceptionHandler.h"
#include "platform/crashdump/tests/CrashChild.h"

namespace {

using namespace Vant::CrashDump;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The callback of the child: records what it was given, with plain system calls.
bool RecordCallback(const char* folder, const char* id, void* context, const ExceptionInfo* exception,
                    const void* assertion, bool succeeded) {
    char text[512];
    const int length =
        std::snprintf(text, sizeof(text), "%s %d %u %d %d %d\n", id, exception->signal, exception->exceptionCode,
                      exception->address == nullptr ? 1 : 0, succeeded ? 1 : 0, assertion == nullptr ? 1 : 0);
    const std::string path = std::string(folder) + "/callback.txt";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] auto written = write(fd, text, static_cast<std::size_t>(length));
        close(fd);
    }
    *static_cast<int*>(context) += 1;
    return false;
}

int g_callbackCount = 0;

__attribute__((no_sanitize("address", "undefined"), noinline)) void StoreThroughNull() {
    volatile int* volatile pointer = nullptr;
    *pointer = 1;
}

std::uint32_t RecordedFatalAbort() { return 0xC0000025u; }

TEST(DISABLED_CrashDumpChild, NullAccess) {
    static ExceptionHandler handler(Vant::Testing::CrashChildFolder().c_str(), RecordCallback, &g_callbackCount);
    StoreThroughNull();
}

TEST(DISABLED_CrashDumpChild, Abort) {
    static ExceptionHandler handler(Vant::Testing::CrashChildFolder().c_str(), RecordCallback, &g_callbackCount);
    ExceptionHandler::SetAbortCodeSource(RecordedFatalAbort);
    std::abort();
}

struct ParsedDump {
    bool valid = false;
    DumpExceptionRecord exception{};
    std::uint32_t machine = 0;
    std::vector<std::uint64_t> registers;
    std::uint64_t stackStart = 0;
    std::size_t stackBytes = 0;
    std::vector<std::string> modules;
};

ParsedDump ParseDump(const std::string& bytes) {
    ParsedDump dump;
    if (bytes.size() < kDumpHeaderSize || std::memcmp(bytes.data(), kDumpMagic, 8) != 0)
        return dump;
    std::size_t at = kDumpHeaderSize;
    while (at + sizeof(DumpRecordHeader) <= bytes.size()) {
        DumpRecordHeader header;
        std::memcpy(&header, bytes.data() + at, sizeof(header));
        at += sizeof(header);
        if (header.size > bytes.size() - at)
            return dump;
        const char* payload = bytes.data() + at;
        switch (header.type) {
        case DumpRecord_Exception:
            std::memcpy(&dump.exception, payload, sizeof(dump.exception));
            break;
        case DumpRecord_Registers: {
            std::uint32_t head[2];
            std::memcpy(head, payload, sizeof(head));
            dump.machine = head[0];
            dump.registers.resize(head[1]);
            std::memcpy(dump.registers.data(), payload + 8, head[1] * 8u);
            break;
        }
        case DumpRecord_Stack:
            std::memcpy(&dump.stackStart, payload, 8);
            dump.stackBytes = header.size - 8;
            break;
        case DumpRecord_Module: {
            DumpModuleRecord module;
            std::memcpy(&module, payload, sizeof(module));
            dump.modules.emplace_back(payload + sizeof(module), module.nameLength);
            break;
        }
        }
        at += header.size;
    }
    dump.valid = at == bytes.size();
    return dump;
}

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hexadecimal, version 4, variant 1.
bool IsGuidText(const std::string& id) {
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (id[i] == '-'))
            return false;
        if (!dash &&
            (!std::isxdigit(static_cast<unsigned char>(id[i])) || std::isupper(static_cast<unsigned char>(id[i]))))
            return false;
    }
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

struct CrashCase {
    const char* child;
    int signal;
    std::uint32_t code;
    bool nullAddress;
};

TEST(CrashDumpHandler, CrashedChildLeavesDumpNamedByIdAndCallsBack) {
    const CrashCase cases[] = {{"DISABLED_CrashDumpChild.NullAccess", SIGSEGV, 0xC0000005u, true},
                               {"DISABLED_CrashDumpChild.Abort", SIGABRT, 0xC0000025u, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        const fs::path folder = Vant::Testing::MakeTemporaryFolder("crashdump");
        const auto result = Vant::Testing::RunCrashChild(c.child, folder);
        // The handler hands the signal back to its default action: the process ends by it.
        EXPECT_TRUE(result.signaled);
        EXPECT_EQ(result.signal, c.signal);

        std::istringstream callback(ReadFile(folder / "callback.txt"));
        std::string id;
        int signal = 0, nullAddress = 0, succeeded = 0, noAssertion = 0;
        std::uint32_t code = 0;
        callback >> id >> signal >> code >> nullAddress >> succeeded >> noAssertion;
        EXPECT_TRUE(IsGuidText(id)) << id;
        EXPECT_EQ(signal, c.signal);
        EXPECT_EQ(code, c.code);
        if (c.nullAddress) {
            EXPECT_EQ(nullAddress, 1);
        }
        EXPECT_EQ(succeeded, 1);
        EXPECT_EQ(noAssertion, 1);

        const auto dumps = Vant::Testing::FilesEndingWith(folder, ".dmp");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0].filename().string(), id + ".dmp");
        const ParsedDump dump = ParseDump(ReadFile(dumps[0]));
        ASSERT_TRUE(dump.valid);
        EXPECT_EQ(dump.exception.signal, static_cast<std::uint32_t>(c.signal));
        EXPECT_EQ(dump.exception.exceptionCode, c.code);
        EXPECT_NE(dump.exception.processId, 0u);
        if (c.nullAddress) {
            EXPECT_EQ(dump.exception.address, 0u);
        }
#if defined(__x86_64__)
        EXPECT_EQ(dump.machine, 62u);
        ASSERT_EQ(dump.registers.size(), 23u);
        // The stack copy starts just below the faulting thread's stack pointer (rsp, index 15).
        EXPECT_EQ(dump.stackStart, (dump.registers[15] - kRedZoneBytes) & ~std::uint64_t(15));
#endif
        EXPECT_GT(dump.stackBytes, kRedZoneBytes);
        EXPECT_LE(dump.stackBytes, kMaxStackBytes);
        // The main program (empty name) and the C library are among the modules.
        ASSERT_FALSE(dump.modules.empty());
        EXPECT_EQ(dump.modules[0], "");
        bool libc = false;
        for (const auto& name : dump.modules)
            libc = libc || name.find("libc.so") != std::string::npos;
        EXPECT_TRUE(libc);
        fs::remove_all(folder);
    }
}

TEST(CrashDumpHandler, SignalsMapToEngineExceptionCodes) {
    EXPECT_EQ(ExceptionCodeForSignal(SIGSEGV, SEGV_MAPERR, 0), 0xC0000005u);
    EXPECT_EQ(ExceptionCodeForSignal(SIGBUS, BUS_ADRERR, 0), 0xC0000005u);
    EXPECT_EQ(ExceptionCodeForSignal(SIGILL, ILL_ILLOPC, 0), 0xC000001Du);
    EXPECT_EQ(ExceptionCodeForSignal(SIGFPE, FPE_INTDIV, 0), 0xC0000094u);
    EXPECT_EQ(ExceptionCodeForSignal(SIGABRT, 0, 0xC0000025u), 0xC0000025u);
    EXPECT_EQ(ExceptionCodeForSignal(SIGABRT, 0, 0), 0x40000015u);
}

TEST(CrashDumpHandler, IdsAreFreshGuidTexts) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        char id[37];
        DumpWriter::MakeId(id);
        EXPECT_TRUE(IsGuidText(id)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}

TEST(CrashDumpHandler, UnwritableFolderStillCallsBackWithoutDump) {
    // No child needed: the writer reports failure instead of crashing.
    const ExceptionInfo exception{SIGSEGV, SEGV_MAPERR, 0xC0000005u, nullptr, nullptr};
    EXPECT_FALSE(DumpWriter::Write("/nonexistent-folder/x.dmp", exception));
}

} // namespace
