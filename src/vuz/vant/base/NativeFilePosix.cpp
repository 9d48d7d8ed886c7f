#include "vuz/vant/base/NativeFilePosix.h"

#include <string>
#include <utility>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

NativeFilePosix::NativeFilePosix(NativeFilePosix&& other) noexcept : m_file(std::exchange(other.m_file, nullptr)) {}

NativeFilePosix& NativeFilePosix::operator=(NativeFilePosix&& other) noexcept {
    if (this != &other) {
        Close();
        m_file = std::exchange(other.m_file, nullptr);
    }
    return *this;
}

NativeFilePosix::~NativeFilePosix() { Close(); }

int NativeFilePosix::Open(const char* path, int mode) {
    Close();
    if (!path)
        return -1;
    const char* modeText = "w+b";
    switch (mode) {
    case 1:
        modeText = "rb";
        break;
    case 2:
        modeText = "wb";
        break;
    case 3:
        modeText = "r+b";
        break;
    default:
        break;
    }
    m_file = std::fopen(path, modeText);
    return m_file ? 1 : -1;
}

int NativeFilePosix::Open(UtfStringView path, int mode) {
    // The C runtime needs a terminated path; views need not be.
    std::string terminated(path.data() ? path.data() : "", path.data() ? path.size() : 0);
    return Open(terminated.c_str(), mode);
}

int NativeFilePosix::Close() {
    if (!m_file)
        return -1;
    std::fclose(m_file);
    m_file = nullptr;
    return 1;
}

std::int64_t NativeFilePosix::Read(void* buffer, std::int64_t size) {
    if (!m_file || size <= 0)
        return 0;
    return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<std::size_t>(size), m_file));
}

std::int64_t NativeFilePosix::Write(const void* data, std::int64_t size) {
    if (!m_file || size <= 0)
        return 0;
    return static_cast<std::int64_t>(std::fwrite(data, 1, static_cast<std::size_t>(size), m_file));
}

std::int64_t NativeFilePosix::Seek(std::int64_t offset, int origin) {
    if (!m_file)
        return -1;
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    if (::fseeko(m_file, static_cast<off_t>(offset), whence) != 0)
        return ::ftello(m_file);
    return offset;
}

std::int64_t NativeFilePosix::Tell() {
    if (!m_file)
        return -1;
    return ::ftello(m_file);
}

std::int64_t NativeFilePosix::GetSize() {
    if (!m_file)
        return -1;
    off_t position = ::ftello(m_file);
    ::fseeko(m_file, 0, SEEK_END);
    off_t size = ::ftello(m_file);
    ::fseeko(m_file, position, SEEK_SET);
    return size;
}

int NativeFilePosix::Flush() {
    if (!m_file)
        return -1;
    std::fflush(m_file);
    return std::ferror(m_file) ? -1 : 1;
}

} // namespace Vant
