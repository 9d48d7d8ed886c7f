#include "vuz/vant/vfs/VfsZipArchive.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NativeFilePosix.h"
#include "vuz/vant/crypt/Crc32.h"
#include "vuz/vant/vfs/VfsCrcFile.h"

namespace Vant {
namespace {

constexpr const char* kVfsZipArchiveLocation = "vuz/vant/vfs/VfsZipArchive";

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralHeaderSize = 46;
constexpr std::uint64_t kEndSize = 22;
constexpr std::uint64_t kZip64EndSize = 56;
constexpr std::uint64_t kZip64LocatorSize = 20;
constexpr std::uint64_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kInputChunk = 64 * 1024;
constexpr std::size_t kSlotCount = 4;
// The checksum list is a text of one line per file: anything larger is not one.
constexpr std::int64_t kMaxCrcFileSize = 64 * 1024 * 1024;
// Whole-file reads grow their buffer in steps, so a false size costs no more than the data.
constexpr std::uint64_t kFirstOutputChunk = 4 * 1024 * 1024;

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t Get64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(Get32(p)) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
}

enum class NameKind { File, Directory, Invalid };

// Turns an entry name into a path of the file system: "/" between components, no empty, "." or
// ".." component, nothing absolute, no NUL byte.
NameKind NormalizeName(const std::uint8_t* raw, std::size_t size, UtfString& name) {
    name.assign(reinterpret_cast<const char*>(raw), size);
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\')
            name[i] = '/';
        else if (name[i] == '\0')
            return NameKind::Invalid;
    }
    if (name.empty() || name[0] == '/' || (name.size() >= 2 && name[1] == ':'))
        return NameKind::Invalid;
    bool directory = false;
    if (name[name.size() - 1] == '/') {
        directory = true;
        name.resize(name.size() - 1);
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && name[end] != '/')
            ++end;
        const std::size_t length = end - start;
        if (length == 0 || (length == 1 && name[start] == '.') ||
            (length == 2 && name[start] == '.' && name[start + 1] == '.'))
            return NameKind::Invalid;
        start = end + 1;
    }
    return directory ? NameKind::Directory : NameKind::File;
}

std::uint32_t CrcOf(const std::uint8_t* data, std::uint64_t size) {
    std::uint32_t crc = 0;
    constexpr std::uint64_t kStep = 1u << 30;
    while (size > 0) {
        const std::uint64_t step = std::min(size, kStep);
        crc = Crc32(crc, static_cast<std::uint32_t>(step), data);
        data += step;
        size -= step;
    }
    return crc;
}

} // namespace

// One streaming inflate, kept between reads at offsets so that a sequential reader continues
// where it stopped; a read before the slot's position starts the entry over.
struct VfsZipArchive::ReadSlot {
    z_stream m_stream{};
    bool m_initialised = false;
    bool m_finished = false;
    std::size_t m_entry = ~std::size_t(0);
    std::uint64_t m_inputPos = 0;
    std::uint64_t m_outputPos = 0;
    std::uint64_t m_lastUse = 0;
    std::unique_ptr<std::uint8_t[]> m_input;

    ~ReadSlot() {
        if (m_initialised)
            inflateEnd(&m_stream);
    }
    bool Start(std::size_t entry) {
        if (!m_input)
            m_input.reset(new std::uint8_t[kInputChunk]);
        if (m_initialised) {
            if (inflateReset(&m_stream) != Z_OK)
                return false;
        } else {
            m_stream = z_stream{};
            if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK)
                return false;
            m_initialised = true;
        }
        m_stream.avail_in = 0;
        m_finished = false;
        m_entry = entry;
        m_inputPos = 0;
        m_outputPos = 0;
        return true;
    }
};

VfsZipArchive::VfsZipArchive(UtfStringView zipPath, UtfStringView crcPath)
    : VfsArchive(zipPath), m_zipPath(zipPath), m_crcPath(crcPath) {}

VfsZipArchive::VfsZipArchive(std::unique_ptr<SeekableStream> source, UtfStringView name, UtfStringView crcPath)
    : VfsArchive(name), m_crcPath(crcPath), m_source(std::move(source)) {}

VfsZipArchive::~VfsZipArchive() = default;

void VfsZipArchive::LogError(const char* what, UtfStringView detail) {
    UtfString text("Error: zip archive ");
    text.append(m_name.data(), m_name.size());
    text.append(": ", 2);
    text.append(what, std::strlen(what));
    if (!detail.empty()) {
        text.append(": ", 2);
        text.append(detail.data(), detail.size());
    }
    Log(text.c_str(), kVfsZipArchiveLocation);
}

VfsResult VfsZipArchive::Open() {
    if (m_opened)
        return m_openResult;
    m_opened = true;
    if (!m_source) {
        auto file = std::make_unique<NativeFilePosix>();
        if (file->Open(UtfStringView(m_zipPath), 1) != 1) {
            LogError("cannot open the file");
            m_openResult = VfsResult::FromByteCode(VfsResult::kNotFound);
            return m_openResult;
        }
        m_source = std::move(file);
    }
    const std::int64_t size = m_source->GetSize();
    m_sourceSize = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    m_openResult = ParseDirectory();
    if (!m_openResult.Succeeded()) {
        m_index.Clear();
        m_entries.clear();
        return m_openResult;
    }
    m_slots.reset(new ReadSlot[kSlotCount]);
    CheckChecksums();
    return m_openResult;
}

bool VfsZipArchive::ReadBytes(std::uint64_t offset, void* buffer, std::uint64_t size) {
    if (offset > m_sourceSize || size > m_sourceSize - offset)
        return false;
    if (size == 0)
        return true;
    if (m_source->Seek(static_cast<std::int64_t>(offset), 0) != static_cast<std::int64_t>(offset))
        return false;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        const std::int64_t got = m_source->Read(out, static_cast<std::int64_t>(size));
        if (got <= 0)
            return false;
        out += got;
        size -= static_cast<std::uint64_t>(got);
    }
    return true;
}

VfsResult VfsZipArchive::ParseDirectory() {
    const VfsResult corrupt = VfsResult::FromByteCode(VfsResult::kCorruptArchive);
    if (m_sourceSize < kEndSize) {
        LogError("too small to be a zip archive");
        return corrupt;
    }
    // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
    const std::uint64_t tailSize = std::min(m_sourceSize, kEndSize + kMaxCommentSize);
    const std::uint64_t tailStart = m_sourceSize - tailSize;
    std::unique_ptr<std::uint8_t[]> tail(new std::uint8_t[tailSize]);
    if (!ReadBytes(tailStart, tail.get(), tailSize)) {
        LogError("cannot read the end of the archive");
        return VfsResult::FromByteCode(VfsResult::kIoError);
    }
    // Prefer the record whose comment reaches exactly the end: a comment may hold a false one.
    std::int64_t found = -1;
    std::int64_t fallback = -1;
    for (std::int64_t i = static_cast<std::int64_t>(tailSize - kEndSize); i >= 0; --i) {
        const std::uint8_t* p = tail.get() + i;
        if (Get32(p) != kEndSignature)
            continue;
        const std::uint64_t end = static_cast<std::uint64_t>(i) + kEndSize + Get16(p + 20);
        if (end == tailSize) {
            found = i;
            break;
        }
        if (end < tailSize && fallback < 0)
            fallback = i;
    }
    if (found < 0)
        found = fallback;
    if (found < 0) {
        LogError("no end of central directory record");
        return corrupt;
    }
    const std::uint8_t* end = tail.get() + found;
    const std::uint64_t endPos = tailStart + static_cast<std::uint64_t>(found);
    std::uint32_t disk = Get16(end + 4);
    std::uint32_t directoryDisk = Get16(end + 6);
    std::uint64_t entriesOnDisk = Get16(end + 8);
    std::uint64_t entryCount = Get16(end + 10);
    std::uint64_t directorySize = Get32(end + 12);
    std::uint64_t directoryOffset = Get32(end + 16);
    std::uint64_t directoryEnd = endPos;

    std::uint8_t locator[kZip64LocatorSize];
    const bool hasLocator = endPos >= kZip64LocatorSize &&
                            ReadBytes(endPos - kZip64LocatorSize, locator, kZip64LocatorSize) &&
                            Get32(locator) == kZip64LocatorSignature;
    if (hasLocator) {
        const std::uint64_t recordPos = Get64(locator + 8);
        if (Get32(locator + 16) > 1) {
            LogError("multi-disk archives are not supported");
            return VfsResult::FromByteCode(VfsResult::kUnsupported);
        }
        const std::uint64_t limit = endPos - kZip64LocatorSize;
        std::uint8_t record[kZip64EndSize];
        if (recordPos > limit || kZip64EndSize > limit - recordPos || !ReadBytes(recordPos, record, kZip64EndSize)) {
            LogError("Zip64 locator points outside the archive");
            return corrupt;
        }
        if (Get32(record) != kZip64EndSignature) {
            LogError("bad Zip64 end of central directory signature");
            return corrupt;
        }
        disk = Get32(record + 16);
        directoryDisk = Get32(record + 20);
        entriesOnDisk = Get64(record + 24);
        entryCount = Get64(record + 32);
        directorySize = Get64(record + 40);
        directoryOffset = Get64(record + 48);
        directoryEnd = recordPos;
    } else if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFFu || directoryOffset == 0xFFFFFFFFu) {
        LogError("Zip64 values without a Zip64 locator");
        return corrupt;
    }
    if (disk != 0 || directoryDisk != 0 || entriesOnDisk != entryCount) {
        LogError("multi-disk archives are not supported");
        return VfsResult::FromByteCode(VfsResult::kUnsupported);
    }
    if (directoryOffset > directoryEnd || directorySize > directoryEnd - directoryOffset) {
        LogError("central directory lies outside the archive");
        return corrupt;
    }
    if (entryCount > directorySize / kCentralHeaderSize) {
        LogError("entry count does not fit the central directory");
        return corrupt;
    }
    m_dataEnd = directoryOffset;

    std::unique_ptr<std::uint8_t[]> directory(new std::uint8_t[directorySize ? directorySize : 1]);
    if (!ReadBytes(directoryOffset, directory.get(), directorySize)) {
        LogError("cannot read the central directory");
        return VfsResult::FromByteCode(VfsResult::kIoError);
    }
    m_entries.reserve(entryCount);
    std::uint64_t pos = 0;
    UtfString name;
    for (std::uint64_t i = 0; i < entryCount; ++i) {
        if (directorySize - pos < kCentralHeaderSize || Get32(directory.get() + pos) != kCentralHeaderSignature) {
            LogError("bad central directory entry");
            return corrupt;
        }
        const std::uint8_t* h = directory.get() + pos;
        const std::uint64_t nameSize = Get16(h + 28);
        const std::uint64_t extraSize = Get16(h + 30);
        const std::uint64_t commentSize = Get16(h + 32);
        const std::uint64_t recordSize = kCentralHeaderSize + nameSize + extraSize + commentSize;
        if (recordSize > directorySize - pos) {
            LogError("central directory entry runs past the directory");
            return corrupt;
        }
        Entry entry;
        entry.m_flags = Get16(h + 8);
        entry.m_method = Get16(h + 10);
        entry.m_crc = Get32(h + 16);
        entry.m_compressedSize = Get32(h + 20);
        entry.m_size = Get32(h + 24);
        std::uint32_t startDisk = Get16(h + 34);
        entry.m_localOffset = Get32(h + 42);

        // Zip64 extended information: only the fields whose 32-bit value is saturated, in order.
        const std::uint8_t* extra = h + kCentralHeaderSize + nameSize;
        const std::uint8_t* extraEnd = extra + extraSize;
        const bool needsZip64 = entry.m_size == 0xFFFFFFFFu || entry.m_compressedSize == 0xFFFFFFFFu ||
                                entry.m_localOffset == 0xFFFFFFFFu || startDisk == 0xFFFF;
        bool zip64Found = false;
        while (extraEnd - extra >= 4) {
            const std::uint16_t id = Get16(extra);
            const std::uint16_t size = Get16(extra + 2);
            const std::uint8_t* field = extra + 4;
            if (size > extraEnd - field) {
                LogError("extra field runs past its entry");
                return corrupt;
            }
            if (id == 0x0001 && needsZip64) {
                zip64Found = true;
                const std::uint8_t* fieldEnd = field + size;
                auto take64 = [&](std::uint64_t& value) {
                    if (fieldEnd - field < 8)
                        return false;
                    value = Get64(field);
                    field += 8;
                    return true;
                };
                bool ok = true;
                if (entry.m_size == 0xFFFFFFFFu)
                    ok = ok && take64(entry.m_size);
                if (ok && entry.m_compressedSize == 0xFFFFFFFFu)
                    ok = take64(entry.m_compressedSize);
                if (ok && entry.m_localOffset == 0xFFFFFFFFu)
                    ok = take64(entry.m_localOffset);
                if (ok && startDisk == 0xFFFF) {
                    ok = fieldEnd - field >= 4;
                    if (ok)
                        startDisk = Get32(field);
                }
                if (!ok) {
                    LogError("Zip64 extra field too short");
                    return corrupt;
                }
            }
            extra += 4 + size;
        }
        if (needsZip64 && !zip64Found) {
            LogError("Zip64 values without their extra field");
            return corrupt;
        }
        pos += recordSize;
        if (startDisk != 0) {
            LogError("multi-disk archives are not supported");
            return VfsResult::FromByteCode(VfsResult::kUnsupported);
        }

        const UtfStringView rawName(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameSize);
        const NameKind kind = NormalizeName(h + kCentralHeaderSize, nameSize, name);
        if (kind == NameKind::Directory)
            continue;
        if (kind == NameKind::Invalid) {
            LogError("entry name leaves the archive or is malformed, skipped", UtfString(rawName));
            ++m_rejected;
            continue;
        }
        // Entry data lie between the start of the archive and the central directory.
        const bool localInside = entry.m_localOffset <= m_dataEnd &&
                                 kLocalHeaderSize <= m_dataEnd - entry.m_localOffset &&
                                 entry.m_compressedSize <= m_dataEnd - entry.m_localOffset - kLocalHeaderSize;
        const bool sizesAgree = entry.m_method != 0 || entry.m_size == entry.m_compressedSize;
        const bool ratioPossible =
            entry.m_method != 8 || entry.m_size == 0 || (entry.m_size - 1) / kMaxDeflateRatio <= entry.m_compressedSize;
        if (!localInside || !sizesAgree || !ratioPossible) {
            LogError("entry offset or sizes lie outside the archive, skipped", name);
            ++m_rejected;
            continue;
        }
        if (!m_index.Add(name, VfsFileInfo{entry.m_size, m_entries.size()})) {
            LogError("duplicate entry, first one kept", name);
            ++m_rejected;
            continue;
        }
        entry.m_name = name;
        m_entries.push_back(std::move(entry));
    }
    return VfsResult();
}

void VfsZipArchive::CheckChecksums() {
    if (m_crcPath.empty())
        return;
    NativeFilePosix file;
    if (file.Open(UtfStringView(m_crcPath), 1) != 1) {
        VfsCrcFile::ReportMissing(m_crcPath);
        return;
    }
    const std::int64_t size = file.GetSize();
    if (size < 0 || size > kMaxCrcFileSize) {
        VfsCrcFile::ReportCorrupted(m_crcPath);
        return;
    }
    std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(size) + 1]);
    VfsCrcFile list;
    if (file.Read(text.get(), size) != size || !list.Parse(text.get(), static_cast<std::size_t>(size))) {
        VfsCrcFile::ReportCorrupted(m_crcPath);
        return;
    }
    Map<UtfString, std::uint32_t> files;
    for (const Entry& entry : m_entries)
        files.emplace(entry.m_name, entry.m_crc);
    list.Check(files, m_name);
}

VfsResult VfsZipArchive::PrepareEntry(UtfStringView path, Entry*& entry) {
    const std::int64_t position = m_index.Find(path);
    if (position < 0)
        return VfsResult::FromByteCode(VfsResult::kNotFound);
    entry = &m_entries[m_index.GetInfo(static_cast<std::size_t>(position)).m_data];
    if (entry->m_flags & 1) {
        LogError("encrypted entries are not supported", entry->m_name);
        return VfsResult::FromByteCode(VfsResult::kUnsupported);
    }
    if (entry->m_method != 0 && entry->m_method != 8) {
        LogError("unsupported compression method", entry->m_name);
        return VfsResult::FromByteCode(VfsResult::kUnsupported);
    }
    if (entry->m_dataOffset < 0) {
        std::uint8_t header[kLocalHeaderSize];
        if (!ReadBytes(entry->m_localOffset, header, kLocalHeaderSize)) {
            LogError("cannot read the local header", entry->m_name);
            return VfsResult::FromByteCode(VfsResult::kIoError);
        }
        if (Get32(header) != kLocalHeaderSignature) {
            LogError("local header signature mismatch", entry->m_name);
            return VfsResult::FromByteCode(VfsResult::kCorruptArchive);
        }
        const std::uint64_t dataOffset =
            entry->m_localOffset + kLocalHeaderSize + Get16(header + 26) + Get16(header + 28);
        if (dataOffset > m_dataEnd || entry->m_compressedSize > m_dataEnd - dataOffset) {
            LogError("entry data run past the archive", entry->m_name);
            return VfsResult::FromByteCode(VfsResult::kCorruptArchive);
        }
        entry->m_dataOffset = static_cast<std::int64_t>(dataOffset);
    }
    return VfsResult();
}

VfsResult VfsZipArchive::ReadFile(UtfStringView path, MemoryStream& stream) {
    stream.Reset();
    Entry* entry = nullptr;
    VfsResult result = PrepareEntry(path, entry);
    if (!result.Succeeded())
        return result;
    if (entry->m_method == 8) {
        result = InflateWhole(*entry, stream);
    } else {
        stream.Resize(static_cast<std::int64_t>(entry->m_size));
        if (!ReadBytes(static_cast<std::uint64_t>(entry->m_dataOffset), stream.GetData(), entry->m_size)) {
            LogError("truncated entry data", entry->m_name);
            result = VfsResult::FromByteCode(VfsResult::kIoError);
        }
    }
    if (result.Succeeded() && CrcOf(stream.GetData(), entry->m_size) != entry->m_crc) {
        LogError("CRC-32 of the data differs from the directory", entry->m_name);
        result = VfsResult::FromByteCode(VfsResult::kChecksumMismatch);
    }
    if (!result.Succeeded())
        stream.Reset();
    stream.Seek(0, 0);
    return result;
}

VfsResult VfsZipArchive::InflateWhole(Entry& entry, MemoryStream& stream) {
    const VfsResult corrupt = VfsResult::FromByteCode(VfsResult::kCorruptArchive);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return VfsResult::FromByteCode(VfsResult::kIoError);
    std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[kInputChunk]);
    std::uint64_t inputPos = 0;
    std::uint64_t produced = 0;
    std::uint64_t buffer = std::min(entry.m_size, kFirstOutputChunk);
    stream.Resize(static_cast<std::int64_t>(buffer));
    std::uint8_t probe = 0;
    VfsResult result;
    for (;;) {
        if (z.avail_in == 0 && inputPos < entry.m_compressedSize) {
            const std::uint64_t chunk = std::min<std::uint64_t>(kInputChunk, entry.m_compressedSize - inputPos);
            if (!ReadBytes(static_cast<std::uint64_t>(entry.m_dataOffset) + inputPos, input.get(), chunk)) {
                LogError("truncated entry data", entry.m_name);
                result = VfsResult::FromByteCode(VfsResult::kIoError);
                break;
            }
            inputPos += chunk;
            z.next_in = input.get();
            z.avail_in = static_cast<uInt>(chunk);
        }
        bool probing = false;
        if (produced == buffer && buffer < entry.m_size) {
            buffer = std::min(entry.m_size, buffer * 2);
            stream.Resize(static_cast<std::int64_t>(buffer));
        }
        if (produced == buffer) {
            // All the declared bytes are out: only the end of the stream may follow.
            probing = true;
            z.next_out = &probe;
            z.avail_out = 1;
        } else {
            z.next_out = stream.GetData() + produced;
            z.avail_out = static_cast<uInt>(std::min<std::uint64_t>(buffer - produced, 1u << 30));
        }
        const uInt before = z.avail_out;
        const int ret = inflate(&z, Z_NO_FLUSH);
        const uInt made = before - z.avail_out;
        if (probing && made != 0) {
            LogError("inflated data exceed the declared size", entry.m_name);
            result = corrupt;
            break;
        }
        produced += made;
        if (ret == Z_STREAM_END)
            break;
        if (ret != Z_OK) {
            LogError(z.avail_in == 0 && inputPos == entry.m_compressedSize ? "deflate stream ends early"
                                                                           : "corrupt deflate stream",
                     entry.m_name);
            result = corrupt;
            break;
        }
    }
    inflateEnd(&z);
    if (result.Succeeded() && produced != entry.m_size) {
        LogError("inflated size differs from the directory", entry.m_name);
        result = corrupt;
    }
    return result;
}

void VfsZipArchive::ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                           std::uint64_t offset) {
    result.SetBytesRead(0);
    Entry* entry = nullptr;
    const VfsResult prepared = PrepareEntry(path, entry);
    result.SetResult(prepared);
    if (!prepared.Succeeded() || offset >= entry->m_size)
        return;
    const std::uint32_t wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, entry->m_size - offset));
    if (entry->m_method == 0) {
        if (!ReadBytes(static_cast<std::uint64_t>(entry->m_dataOffset) + offset, destination, wanted)) {
            LogError("truncated entry data", entry->m_name);
            result.SetResult(VfsResult::FromByteCode(VfsResult::kIoError));
            return;
        }
        result.SetBytesRead(wanted);
        return;
    }
    ReadDeflatedAt(result, static_cast<std::size_t>(entry - m_entries.data()), static_cast<std::uint8_t*>(destination),
                   wanted, offset);
}

void VfsZipArchive::ReadDeflatedAt(VfsReadResult& result, std::size_t entryIndex, std::uint8_t* destination,
                                   std::uint32_t count, std::uint64_t offset) {
    Entry& entry = m_entries[entryIndex];
    // The slot of this entry closest before the offset, else the one used longest ago.
    ReadSlot* slot = nullptr;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        ReadSlot& s = m_slots[i];
        if (s.m_initialised && s.m_entry == entryIndex && s.m_outputPos <= offset &&
            (!slot || s.m_outputPos > slot->m_outputPos))
            slot = &s;
    }
    if (!slot) {
        slot = &m_slots[0];
        for (std::size_t i = 1; i < kSlotCount; ++i) {
            if (m_slots[i].m_lastUse < slot->m_lastUse)
                slot = &m_slots[i];
        }
        if (!slot->Start(entryIndex)) {
            result.SetResult(VfsResult::FromByteCode(VfsResult::kIoError));
            return;
        }
    }
    slot->m_lastUse = ++m_slotClock;

    // Inflates into out; false on a damaged stream.
    auto produce = [&](std::uint8_t* out, std::uint32_t size) {
        z_stream& z = slot->m_stream;
        z.next_out = out;
        z.avail_out = size;
        while (z.avail_out > 0 && !slot->m_finished) {
            if (z.avail_in == 0) {
                const std::uint64_t left = entry.m_compressedSize - slot->m_inputPos;
                if (left == 0)
                    break;
                const std::uint64_t chunk = std::min<std::uint64_t>(kInputChunk, left);
                if (!ReadBytes(static_cast<std::uint64_t>(entry.m_dataOffset) + slot->m_inputPos, slot->m_input.get(),
                               chunk))
                    break;
                slot->m_inputPos += chunk;
                z.next_in = slot->m_input.get();
                z.avail_in = static_cast<uInt>(chunk);
            }
            const int ret = inflate(&z, Z_NO_FLUSH);
            if (ret == Z_STREAM_END)
                slot->m_finished = true;
            else if (ret != Z_OK)
                break;
        }
        const std::uint32_t made = size - z.avail_out;
        slot->m_outputPos += made;
        return made == size && slot->m_outputPos <= entry.m_size;
    };

    std::uint8_t scratch[16 * 1024];
    bool ok = true;
    while (ok && slot->m_outputPos < offset) {
        const std::uint32_t skip =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(sizeof(scratch), offset - slot->m_outputPos));
        ok = produce(scratch, skip);
    }
    if (ok)
        ok = produce(destination, count);
    if (!ok) {
        LogError("corrupt or truncated deflate stream", entry.m_name);
        slot->m_entry = ~std::size_t(0);
        result.SetResult(VfsResult::FromByteCode(VfsResult::kCorruptArchive));
        return;
    }
    result.SetBytesRead(count);
}

} // namespace Vant
