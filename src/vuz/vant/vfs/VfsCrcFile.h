#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"

namespace Vant {

// The checksum list that ships next to a zip pack: UTF-8 text, one line "<path> <crc>" per file
// (the CRC-32 as 8 hex digits, after the last blank), then a last line "#crc <crc>" holding the
// CRC-32 of every byte before it. Lines end with "\n" or "\r\n".
class VfsCrcFile {
public:
    // False (the list stays empty) when the text is not a well-formed list: a bad or missing last
    // line, a malformed line, a duplicate path.
    bool Parse(const char* text, std::size_t size);

    const Map<UtfString, std::uint32_t>& GetEntries() const { return m_entries; }

    // Compares the list with the archive's files (path to CRC-32 of the central directory). Every
    // difference is logged with the archive's name and sets the process checksum monitor. Returns
    // the number of differences.
    template <class Files> std::size_t Check(const Files& files, UtfStringView archive) const;

    // Logs "corrupted checksum file" (or "missing #crc file") and sets the monitor.
    static void ReportCorrupted(UtfStringView crcPath);
    static void ReportMissing(UtfStringView crcPath);
    // Logs one difference ("missing file", "modified file", "new file") and sets the monitor.
    static void ReportDifference(const char* kind, UtfStringView file, UtfStringView archive);
    static void SetModified();

private:
    Map<UtfString, std::uint32_t> m_entries;
};

template <class Files> std::size_t VfsCrcFile::Check(const Files& files, UtfStringView archive) const {
    std::size_t differences = 0;
    for (const auto& [path, crc] : m_entries) {
        auto it = files.find(path);
        if (it == files.end()) {
            ReportDifference("missing", path, archive);
            ++differences;
        } else if (it->second != crc) {
            ReportDifference("modified", path, archive);
            ++differences;
        }
    }
    for (const auto& [path, crc] : files) {
        if (m_entries.find(path) == m_entries.end()) {
            ReportDifference("new", path, archive);
            ++differences;
        }
    }
    return differences;
}

} // namespace Vant
