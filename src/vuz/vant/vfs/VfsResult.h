#pragma once

#include <cstdint>

namespace Vant {

// Outcome of a file system operation: either a 32-bit code (alternative 1) or one of the file
// system's own 8-bit error kinds (alternative 2). Zero means success in both.
class VfsResult {
public:
    // The file system's own error kinds (alternative 2).
    enum Error : std::uint8_t {
        kOk = 0,
        kNotFound = 1,
        kIoError = 2,
        kCorruptArchive = 3,
        kUnsupported = 4,
        kChecksumMismatch = 5,
        kInvalidPath = 6,
        kShutDown = 7,
        kTooLarge = 8,
    };

    VfsResult() = default;

    static VfsResult FromCode(std::uint32_t code) { return VfsResult(1, code); }
    static VfsResult FromByteCode(std::uint8_t code) { return VfsResult(2, code); }

    bool Succeeded() const { return m_alternative == 1 ? m_code == 0 : static_cast<std::uint8_t>(m_code) == 0; }
    std::uint32_t GetAlternative() const { return m_alternative; }
    std::uint32_t GetCode() const { return m_code; }
    // A short description of the failure ("success" when there is none).
    const char* ToText() const;

private:
    VfsResult(std::uint32_t alternative, std::uint32_t code) : m_alternative(alternative), m_code(code) {}

    std::uint32_t m_alternative = 1;
    std::uint32_t m_code = 0;
};

// The result of one read: the outcome and the number of bytes transferred.
class VfsReadResult {
public:
    void SetBytesRead(std::uint32_t count) { m_bytesRead = count; }
    std::uint32_t GetBytesRead() const { return m_bytesRead; }
    void SetResult(VfsResult result) { m_result = result; }
    const VfsResult& GetResult() const { return m_result; }
    bool Succeeded() const { return m_result.Succeeded(); }

private:
    VfsResult m_result;
    std::uint32_t m_bytesRead = 0;
};

} // namespace Vant
