#pragma once

// A small zip writer for the tests: stored and deflated entries, Zip64 records on demand, holes
// (sparse files) to reach large offsets cheaply, and direct access to the bytes for damage.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace VfsTest {

inline std::string Deflate(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::uint32_t Crc(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

class ZipWriter {
public:
    struct Entry {
        std::string m_name;
        std::uint32_t m_crc = 0;
        std::uint64_t m_compressed = 0;
        std::uint64_t m_size = 0;
        std::uint64_t m_offset = 0;
        std::uint16_t m_method = 0;
        std::uint16_t m_flags = 0;
        std::size_t m_centralPos = 0; // position of the entry's central record in the bytes
    };

    // method 0 stored, 8 deflated; any other value is written as given over stored bytes.
    void Add(const std::string& name, const std::string& data, std::uint16_t method = 0) {
        Entry e;
        e.m_name = name;
        e.m_crc = Crc(data);
        e.m_size = data.size();
        e.m_method = method;
        const std::string body = method == 8 ? Deflate(data) : data;
        e.m_compressed = body.size();
        e.m_offset = Offset();
        Put32(0x04034b50);
        Put16(20);
        Put16(0);
        Put16(method);
        Put32(0);
        Put32(e.m_crc);
        Put32(Saturate(e.m_compressed));
        Put32(Saturate(e.m_size));
        Put16(static_cast<std::uint16_t>(name.size()));
        Put16(0);
        m_bytes += name;
        m_bytes += body;
        m_entries.push_back(e);
    }

    // A hole of zeros that a file keeps sparse.
    void Skip(std::uint64_t size) {
        m_holes.emplace_back(m_bytes.size(), size);
        m_holeTotal += size;
    }

    // Central directory and end records; Zip64 records when needed or asked for.
    void Finish(bool zip64 = false, const std::string& comment = std::string()) {
        const std::uint64_t cdOffset = Offset();
        for (Entry& e : m_entries) {
            e.m_centralPos = m_bytes.size();
            const bool big =
                zip64 || e.m_size >= 0xFFFFFFFFu || e.m_compressed >= 0xFFFFFFFFu || e.m_offset >= 0xFFFFFFFFu;
            Put32(0x02014b50);
            Put16(45);
            Put16(45);
            Put16(e.m_flags);
            Put16(e.m_method);
            Put32(0);
            Put32(e.m_crc);
            Put32(big ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.m_compressed));
            Put32(big ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.m_size));
            Put16(static_cast<std::uint16_t>(e.m_name.size()));
            Put16(big ? 28 : 0);
            Put16(0);
            Put16(0);
            Put16(0);
            Put32(0);
            Put32(big ? 0xFFFFFFFFu : static_cast<std::uint32_t>(e.m_offset));
            m_bytes += e.m_name;
            if (big) {
                Put16(1);
                Put16(24);
                Put64(e.m_size);
                Put64(e.m_compressed);
                Put64(e.m_offset);
            }
        }
        const std::uint64_t cdSize = Offset() - cdOffset;
        const std::uint64_t count = m_entries.size();
        const bool needZip64 = zip64 || count >= 0xFFFF || cdOffset >= 0xFFFFFFFFu;
        if (needZip64) {
            const std::uint64_t recordOffset = Offset();
            m_zip64RecordPos = m_bytes.size();
            Put32(0x06064b50);
            Put64(44);
            Put16(45);
            Put16(45);
            Put32(0);
            Put32(0);
            Put64(count);
            Put64(count);
            Put64(cdSize);
            Put64(cdOffset);
            m_locatorPos = m_bytes.size();
            Put32(0x07064b50);
            Put32(0);
            Put64(recordOffset);
            Put32(1);
        }
        m_endPos = m_bytes.size();
        Put32(0x06054b50);
        Put16(0);
        Put16(0);
        Put16(needZip64 ? 0xFFFF : static_cast<std::uint16_t>(count));
        Put16(needZip64 ? 0xFFFF : static_cast<std::uint16_t>(count));
        Put32(needZip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cdSize));
        Put32(needZip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cdOffset));
        Put16(static_cast<std::uint16_t>(comment.size()));
        m_bytes += comment;
    }

    bool Save(const std::string& path) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        std::size_t from = 0;
        bool ok = true;
        for (const auto& [at, size] : m_holes) {
            ok = ok && std::fwrite(m_bytes.data() + from, 1, at - from, file) == at - from;
            ok = ok && fseeko(file, static_cast<off_t>(size), SEEK_CUR) == 0;
            from = at;
        }
        ok = ok && std::fwrite(m_bytes.data() + from, 1, m_bytes.size() - from, file) == m_bytes.size() - from;
        return std::fclose(file) == 0 && ok;
    }

    std::string& Bytes() { return m_bytes; }
    std::vector<Entry>& Entries() { return m_entries; }
    std::size_t EndPos() const { return m_endPos; }
    std::size_t LocatorPos() const { return m_locatorPos; }

    static void Set16(std::string& b, std::size_t at, std::uint16_t v) {
        b[at] = static_cast<char>(v);
        b[at + 1] = static_cast<char>(v >> 8);
    }
    static void Set32(std::string& b, std::size_t at, std::uint32_t v) {
        Set16(b, at, static_cast<std::uint16_t>(v));
        Set16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
    }
    static void Set64(std::string& b, std::size_t at, std::uint64_t v) {
        Set32(b, at, static_cast<std::uint32_t>(v));
        Set32(b, at + 4, static_cast<std::uint32_t>(v >> 32));
    }

private:
    std::uint64_t Offset() const { return m_bytes.size() + m_holeTotal; }
    static std::uint32_t Saturate(std::uint64_t v) {
        return v >= 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(v);
    }
    void Put16(std::uint16_t v) {
        m_bytes.push_back(static_cast<char>(v));
        m_bytes.push_back(static_cast<char>(v >> 8));
    }
    void Put32(std::uint32_t v) {
        Put16(static_cast<std::uint16_t>(v));
        Put16(static_cast<std::uint16_t>(v >> 16));
    }
    void Put64(std::uint64_t v) {
        Put32(static_cast<std::uint32_t>(v));
        Put32(static_cast<std::uint32_t>(v >> 32));
    }

    std::string m_bytes;
    std::vector<Entry> m_entries;
    std::vector<std::pair<std::size_t, std::uint64_t>> m_holes;
    std::uint64_t m_holeTotal = 0;
    std::size_t m_endPos = 0;
    std::size_t m_locatorPos = 0;
    std::size_t m_zip64RecordPos = 0;
};

// The checksum list of the given files.
inline std::string CrcList(const std::vector<std::pair<std::string, std::string>>& files, const char* eol = "\n") {
    std::string text;
    char line[32];
    for (const auto& [name, data] : files) {
        std::snprintf(line, sizeof(line), " %08x", Crc(data));
        text += name + line + eol;
    }
    std::snprintf(line, sizeof(line), "#crc %08x", Crc(text));
    return text + line + eol;
}

} // namespace VfsTest
