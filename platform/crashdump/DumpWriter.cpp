#include "platform/crashdump/DumpWriter.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include "platform/crashdump/DumpFormat.h"
#include "platform/crashdump/ExceptionHandler.h"

namespace Vant::CrashDump {

namespace {

// Raw system calls: the sanitizers' interceptors would inspect the stack bytes we copy out, and the
// libc wrappers are not all promised to be safe inside a signal handler.
long SysWrite(int fd, const void* data, std::size_t size) { return syscall(SYS_write, fd, data, size); }

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size != 0) {
        const long written = SysWrite(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteRecordHeader(int fd, std::uint32_t type, std::uint64_t size) {
    const DumpRecordHeader header{type, 0, size};
    return WriteAll(fd, &header, sizeof(header));
}

std::uint64_t StackPointer(const ucontext_t* context) {
#if defined(__x86_64__)
    return static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return context->uc_mcontext.sp;
#else
    (void)context;
    return 0;
#endif
}

bool WriteRegisters(int fd, const ucontext_t* context) {
#if defined(__x86_64__)
    const std::uint32_t head[2] = {EM_X86_64, NGREG};
    if (!WriteRecordHeader(fd, DumpRecord_Registers, sizeof(head) + NGREG * 8) || !WriteAll(fd, head, sizeof(head)))
        return false;
    return WriteAll(fd, context->uc_mcontext.gregs, NGREG * 8);
#elif defined(__aarch64__)
    std::uint64_t values[34];
    for (int i = 0; i < 31; ++i)
        values[i] = context->uc_mcontext.regs[i];
    values[31] = context->uc_mcontext.sp;
    values[32] = context->uc_mcontext.pc;
    values[33] = context->uc_mcontext.pstate;
    const std::uint32_t head[2] = {EM_AARCH64, 34};
    if (!WriteRecordHeader(fd, DumpRecord_Registers, sizeof(head) + sizeof(values)) ||
        !WriteAll(fd, head, sizeof(head)))
        return false;
    return WriteAll(fd, values, sizeof(values));
#else
    (void)fd;
    (void)context;
    return true;
#endif
}

// Copies the stack page by page straight from memory into the file: the kernel answers EFAULT for an
// unreadable page instead of faulting, so the handler cannot crash here.
bool WriteStack(int fd, std::uint64_t stackPointer) {
    if (stackPointer == 0)
        return true;
    const std::uint64_t start = (stackPointer - kRedZoneBytes) & ~std::uint64_t(15);
    const off_t headerAt = lseek(fd, 0, SEEK_CUR);
    if (headerAt < 0 || !WriteRecordHeader(fd, DumpRecord_Stack, 8) || !WriteAll(fd, &start, sizeof(start)))
        return false;
    const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::uint64_t at = start;
    std::uint64_t copied = 0;
    while (copied < kMaxStackBytes) {
        std::uint64_t chunk = ((at / page) + 1) * page - at;
        if (chunk > kMaxStackBytes - copied)
            chunk = kMaxStackBytes - copied;
        long written;
        do
            written = SysWrite(fd, reinterpret_cast<const void*>(at), chunk);
        while (written < 0 && errno == EINTR);
        if (written <= 0)
            break;
        at += static_cast<std::uint64_t>(written);
        copied += static_cast<std::uint64_t>(written);
    }
    const DumpRecordHeader header{DumpRecord_Stack, 0, 8 + copied};
    return syscall(SYS_pwrite64, fd, &header, sizeof(header), headerAt) == long(sizeof(header));
}

int WriteModule(dl_phdr_info* info, std::size_t, void* data) {
    const int fd = *static_cast<int*>(data);
    std::uint64_t low = ~std::uint64_t(0), high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uint64_t begin = info->dlpi_addr + segment.p_vaddr;
        if (begin < low)
            low = begin;
        if (begin + segment.p_memsz > high)
            high = begin + segment.p_memsz;
    }
    if (high == 0)
        low = 0;
    std::uint32_t length = 0;
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    while (name[length] != '\0')
        ++length;
    const DumpModuleRecord record{info->dlpi_addr, low, high, length, 0};
    if (!WriteRecordHeader(fd, DumpRecord_Module, sizeof(record) + length) || !WriteAll(fd, &record, sizeof(record)) ||
        !WriteAll(fd, name, length))
        return 1;
    return 0;
}

} // namespace

void DumpWriter::MakeId(char (&id)[37]) {
    unsigned char bytes[16] = {};
    long got = syscall(SYS_getrandom, bytes, sizeof(bytes), 0x0001 /* GRND_NONBLOCK */);
    if (got != long(sizeof(bytes))) {
        // No entropy yet: time, process and thread still make the name unique on this machine.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::uint64_t mix[2] = {static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + std::uint64_t(now.tv_nsec),
                                (std::uint64_t(getpid()) << 32) ^ std::uint64_t(syscall(SYS_gettid))};
        for (int i = 0; i < 16; ++i)
            bytes[i] = static_cast<unsigned char>(mix[i / 8] >> ((i % 8) * 8));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // variant 1
    static const char digits[] = "0123456789abcdef";
    int out = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id[out++] = '-';
        id[out++] = digits[bytes[i] >> 4];
        id[out++] = digits[bytes[i] & 15];
    }
    id[out] = '\0';
}

bool DumpWriter::Write(const char* path, const ExceptionInfo& exception) {
    const int fd =
        static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd < 0)
        return false;
    const auto* context = static_cast<const ucontext_t*>(exception.context);

    bool ok = true;
    char header[kDumpHeaderSize];
    for (int i = 0; i < 8; ++i)
        header[i] = kDumpMagic[i];
    const std::uint32_t tail[2] = {kDumpVersion, kDumpHeaderSize};
    __builtin_memcpy(header + 8, tail, sizeof(tail));
    ok = ok && WriteAll(fd, header, sizeof(header));

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const DumpExceptionRecord record{static_cast<std::uint32_t>(exception.signal),
                                     exception.signalCode,
                                     exception.exceptionCode,
                                     static_cast<std::uint32_t>(getpid()),
                                     static_cast<std::uint32_t>(syscall(SYS_gettid)),
                                     0,
                                     reinterpret_cast<std::uint64_t>(exception.address),
                                     static_cast<std::uint64_t>(now.tv_sec)};
    ok = ok && WriteRecordHeader(fd, DumpRecord_Exception, sizeof(record)) && WriteAll(fd, &record, sizeof(record));
    if (context) {
        ok = ok && WriteRegisters(fd, context);
        ok = ok && WriteStack(fd, StackPointer(context));
    }
    int moduleFd = fd;
    ok = ok && dl_iterate_phdr(WriteModule, &moduleFd) == 0;
    ok = (syscall(SYS_close, fd) == 0) && ok;
    return ok;
}

} // namespace Vant::CrashDump
