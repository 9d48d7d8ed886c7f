#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class MemoryStream;

// The record of which streams a save folder holds and what their bytes are: name, size and CRC-32 of
// each, in the order they were first stored. A copy of a stream counts only when both match, so a
// truncated, garbled or half-replaced file is never taken for the stream.
//
// File form, little-endian: "VSMF", version 1, entry count (u32); per entry the name length (u32),
// the name, the size (u64) and the CRC-32 (u32); last, the CRC-32 of every byte before it (u32).
class SaveManifest {
public:
    struct Entry {
        UtfString m_name;
        std::uint64_t m_size = 0;
        std::uint32_t m_crc = 0;

        bool Describes(const void* data, std::uint64_t size) const;
    };

    static std::uint32_t Checksum(const void* data, std::uint64_t size);

    const Entry* Find(UtfStringView name) const;
    // Replaces the entry of that name, or appends one.
    void Set(UtfStringView name, std::uint64_t size, std::uint32_t crc);
    void Set(const Entry& entry) { Set(entry.m_name, entry.m_size, entry.m_crc); }
    // True when an entry was removed.
    bool Remove(UtfStringView name);
    const Vector<Entry>& GetEntries() const { return m_entries; }

    void WriteTo(MemoryStream& out) const;
    // False, leaving this manifest empty, unless the bytes are one whole, intact manifest whose
    // names are valid, distinct stream names.
    bool ReadFrom(const void* data, std::size_t size);

private:
    Vector<Entry> m_entries;
};

} // namespace Vant
