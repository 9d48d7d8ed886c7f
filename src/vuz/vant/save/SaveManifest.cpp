#include "vuz/vant/save/SaveManifest.h"

#include <cstring>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/crypt/Crc32.h"
#include "vuz/vant/save/SaveNames.h"

namespace Vant {

namespace {

constexpr char kMagic[4] = {'V', 'S', 'M', 'F'};
constexpr std::uint32_t kVersion = 1;

void PutU32(MemoryStream& out, std::uint32_t value) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    out.Write(bytes, 4);
}

void PutU64(MemoryStream& out, std::uint64_t value) {
    PutU32(out, static_cast<std::uint32_t>(value));
    PutU32(out, static_cast<std::uint32_t>(value >> 32));
}

// Reads fields in order; any read past the end marks the whole input bad.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_left(size) {}

    bool Ok() const { return m_ok; }
    std::size_t Left() const { return m_left; }

    std::uint32_t U32() {
        const std::uint8_t* bytes = Take(4);
        std::uint32_t value = 0;
        for (int i = 0; bytes && i < 4; ++i)
            value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
        return value;
    }
    std::uint64_t U64() {
        const std::uint64_t low = U32();
        return low | static_cast<std::uint64_t>(U32()) << 32;
    }
    const std::uint8_t* Take(std::size_t count) {
        if (!m_ok || count > m_left) {
            m_ok = false;
            return nullptr;
        }
        const std::uint8_t* at = m_data;
        m_data += count;
        m_left -= count;
        return at;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
    bool m_ok = true;
};

} // namespace

bool SaveManifest::Entry::Describes(const void* data, std::uint64_t size) const {
    return size == m_size && Checksum(data, size) == m_crc;
}

std::uint32_t SaveManifest::Checksum(const void* data, std::uint64_t size) {
    // The CRC helper takes 32-bit lengths.
    constexpr std::uint64_t kChunk = 1u << 30;
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = 0;
    while (size > 0) {
        const std::uint64_t part = size < kChunk ? size : kChunk;
        crc = Crc32(crc, static_cast<std::uint32_t>(part), bytes);
        bytes += part;
        size -= part;
    }
    return crc;
}

const SaveManifest::Entry* SaveManifest::Find(UtfStringView name) const {
    for (const Entry& entry : m_entries) {
        if (UtfStringView(entry.m_name) == name)
            return &entry;
    }
    return nullptr;
}

void SaveManifest::Set(UtfStringView name, std::uint64_t size, std::uint32_t crc) {
    for (Entry& entry : m_entries) {
        if (UtfStringView(entry.m_name) == name) {
            entry.m_size = size;
            entry.m_crc = crc;
            return;
        }
    }
    Entry entry;
    entry.m_name = name;
    entry.m_size = size;
    entry.m_crc = crc;
    m_entries.push_back(std::move(entry));
}

bool SaveManifest::Remove(UtfStringView name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (UtfStringView(it->m_name) == name) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

void SaveManifest::WriteTo(MemoryStream& out) const {
    const std::int64_t start = out.Tell();
    out.Write(kMagic, 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(m_entries.size()));
    for (const Entry& entry : m_entries) {
        PutU32(out, static_cast<std::uint32_t>(entry.m_name.size()));
        out.Write(entry.m_name.data(), static_cast<std::int64_t>(entry.m_name.size()));
        PutU64(out, entry.m_size);
        PutU32(out, entry.m_crc);
    }
    const std::int64_t end = out.Tell();
    PutU32(out, Checksum(out.GetData() + start, static_cast<std::uint64_t>(end - start)));
}

bool SaveManifest::ReadFrom(const void* data, std::size_t size) {
    m_entries.clear();
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    if (size < 16 || std::memcmp(bytes, kMagic, 4) != 0)
        return false;
    Reader trailer(bytes + size - 4, 4);
    if (trailer.U32() != Checksum(bytes, size - 4))
        return false;

    Reader in(bytes + 4, size - 8);
    if (in.U32() != kVersion)
        return false;
    const std::uint32_t count = in.U32();
    Vector<Entry> entries;
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        const std::uint32_t length = in.U32();
        const std::uint8_t* name = in.Take(length);
        Entry entry;
        entry.m_size = in.U64();
        entry.m_crc = in.U32();
        if (!in.Ok())
            return false;
        entry.m_name.assign(reinterpret_cast<const char*>(name), length);
        const UtfStringView view(entry.m_name);
        if (!SaveNames::IsValidStreamName(view))
            return false;
        for (const Entry& earlier : entries) {
            if (UtfStringView(earlier.m_name) == view)
                return false;
        }
        entries.push_back(std::move(entry));
    }
    if (!in.Ok() || in.Left() != 0)
        return false;
    m_entries = std::move(entries);
    return true;
}

} // namespace Vant
