#include "vuz/vant/vfs/VfsCrcFile.h"

#include <cstring>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/VfsCrcMonitor.h"
#include "vuz/vant/crypt/Crc32.h"

namespace Vant {
namespace {

constexpr const char* kVfsCrcFileLocation = "vuz/vant/vfs/VfsCrcFile";
constexpr const char* kTrailer = "#crc ";

bool ParseHex32(const char* text, std::size_t size, std::uint32_t& value) {
    if (size != 8)
        return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return false;
        value = (value << 4) | digit;
    }
    return true;
}

} // namespace

bool VfsCrcFile::Parse(const char* text, std::size_t size) {
    m_entries.clear();
    // The last line: "#crc " and 8 digits, with an optional line end.
    std::size_t end = size;
    if (end > 0 && text[end - 1] == '\n')
        --end;
    if (end > 0 && text[end - 1] == '\r')
        --end;
    std::size_t lastStart = end;
    while (lastStart > 0 && text[lastStart - 1] != '\n')
        --lastStart;
    const std::size_t trailerSize = std::strlen(kTrailer);
    std::uint32_t expected = 0;
    if (end - lastStart != trailerSize + 8 || std::memcmp(text + lastStart, kTrailer, trailerSize) != 0 ||
        !ParseHex32(text + lastStart + trailerSize, 8, expected))
        return false;
    if (Crc32(0, static_cast<std::uint32_t>(lastStart), lastStart ? text : "") != expected)
        return false;

    std::size_t pos = 0;
    while (pos < lastStart) {
        std::size_t lineEnd = pos;
        while (text[lineEnd] != '\n')
            ++lineEnd;
        std::size_t contentEnd = lineEnd;
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        std::size_t blank = contentEnd;
        while (blank > pos && text[blank - 1] != ' ')
            --blank;
        std::uint32_t crc = 0;
        if (blank <= pos + 1 || !ParseHex32(text + blank, contentEnd - blank, crc)) {
            m_entries.clear();
            return false;
        }
        UtfString path(text + pos, blank - 1 - pos);
        if (!m_entries.emplace(std::move(path), crc).second) {
            m_entries.clear();
            return false;
        }
        pos = lineEnd + 1;
    }
    return true;
}

void VfsCrcFile::SetModified() { GetSingletonRegistry()->GetOrCreate<VfsCrcMonitor>()->m_modified = 1; }

void VfsCrcFile::ReportCorrupted(UtfStringView crcPath) {
    SetModified();
    UtfString text("Warning #crc: corrupted checksum file: ");
    text.append(crcPath.data(), crcPath.size());
    Log(text.c_str(), kVfsCrcFileLocation);
}

void VfsCrcFile::ReportMissing(UtfStringView crcPath) {
    SetModified();
    UtfString text("Warning: missing #crc file: ");
    text.append(crcPath.data(), crcPath.size());
    Log(text.c_str(), kVfsCrcFileLocation);
}

void VfsCrcFile::ReportDifference(const char* kind, UtfStringView file, UtfStringView archive) {
    SetModified();
    UtfString text("Warning #crc: ");
    text.append(kind, std::strlen(kind));
    text.append(" file: ", 7);
    text.append(file.data(), file.size());
    text.append(" in archive: ", 13);
    text.append(archive.data(), archive.size());
    Log(text.c_str(), kVfsCrcFileLocation);
}

} // namespace Vant
