#pragma once

#include <cstdint>

// Layout of the crash dump file "<id>.dmp" (all integers little-endian, as the machine writes them).
//
//   File header, 16 bytes: magic "VANTDUMP" (8 bytes), version (u32, 1), header size (u32, 16).
//   Then records until the end of the file, each a record header followed by its payload:
//     type (u32), reserved (u32, 0), payload size (u64).
//
//   DumpRecord_Exception, 40 bytes:
//     signal number (u32), signal code si_code (i32), exception code (u32: the Windows-style code the
//     engine reports, e.g. 0xC0000005 for an access violation, 0xC0000025 for the fatal abort),
//     process id (u32), thread id of the faulting thread (u32), reserved (u32, 0),
//     faulting address si_addr (u64), time of the crash in seconds since 1970 (u64).
//   DumpRecord_Registers: ELF machine (u32: 62 x86-64, 183 AArch64), register count n (u32), then n u64
//     values in the order of the kernel's signal context: on x86-64 the glibc `gregs` order r8 r9 r10
//     r11 r12 r13 r14 r15 rdi rsi rbp rbx rdx rax rcx rsp rip eflags cs/gs/fs err trapno oldmask cr2;
//     on AArch64 x0..x30, sp, pc, pstate.
//   DumpRecord_Stack: start address (u64), then the faulting thread's stack bytes from that address
//     upward (from 128 bytes below the stack pointer, so the red zone is kept, up to 256 KiB, stopping
//     at the first unreadable page).
//   DumpRecord_Module, one per loaded object: load bias (u64), lowest mapped address (u64), end of the
//     highest loaded segment (u64), name length in bytes (u32), reserved (u32, 0), then the name
//     (not terminated; empty for the main program).
namespace Vant::CrashDump {

inline constexpr char kDumpMagic[8] = {'V', 'A', 'N', 'T', 'D', 'U', 'M', 'P'};
inline constexpr std::uint32_t kDumpVersion = 1;
inline constexpr std::uint32_t kDumpHeaderSize = 16;
inline constexpr std::uint64_t kMaxStackBytes = 256 * 1024;
inline constexpr std::uint64_t kRedZoneBytes = 128;

enum DumpRecordType : std::uint32_t {
    DumpRecord_Exception = 1,
    DumpRecord_Registers = 2,
    DumpRecord_Stack = 3,
    DumpRecord_Module = 4,
};

struct DumpRecordHeader {
    std::uint32_t type;
    std::uint32_t reserved;
    std::uint64_t size;
};

struct DumpExceptionRecord {
    std::uint32_t signal;
    std::int32_t signalCode;
    std::uint32_t exceptionCode;
    std::uint32_t processId;
    std::uint32_t threadId;
    std::uint32_t reserved;
    std::uint64_t address;
    std::uint64_t time;
};

struct DumpModuleRecord {
    std::uint64_t loadBias;
    std::uint64_t start;
    std::uint64_t end;
    std::uint32_t nameLength;
    std::uint32_t reserved;
};

static_assert(sizeof(DumpRecordHeader) == 16);
static_assert(sizeof(DumpExceptionRecord) == 40);
static_assert(sizeof(DumpModuleRecord) == 32);

} // namespace Vant::CrashDump
