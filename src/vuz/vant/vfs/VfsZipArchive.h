#pragma once

#include <cstdint>
#include <memory>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/vfs/VfsArchive.h"

namespace Vant {

class SeekableStream;

// A zip archive (Zip64 aware) with stored and deflated entries, paired with its checksum list.
// Every offset and size read from the archive is checked against the archive's own size before
// it is used: a damaged archive gives logged errors and failed reads, never a read outside it.
class VfsZipArchive : public VfsArchive {
public:
    // The archive file and its checksum list (empty: none to check).
    VfsZipArchive(UtfStringView zipPath, UtfStringView crcPath);
    // An archive over any stream (memory, tests); the name appears in messages.
    VfsZipArchive(std::unique_ptr<SeekableStream> source, UtfStringView name, UtfStringView crcPath);
    ~VfsZipArchive() override;

    VfsResult Open() override;
    VfsResult ReadFile(UtfStringView path, MemoryStream& stream) override;
    void ReadAt(VfsReadResult& result, UtfStringView path, void* destination, std::uint32_t count,
                std::uint64_t offset) override;

    // Entries dropped while opening (bad names, impossible sizes).
    std::size_t GetRejectedCount() const { return m_rejected; }

    // Deflated data never grows by more than this factor; a larger claimed size is corrupt.
    static constexpr std::uint64_t kMaxDeflateRatio = 1032;

private:
    struct Entry {
        UtfString m_name;
        std::uint64_t m_localOffset = 0;
        std::uint64_t m_compressedSize = 0;
        std::uint64_t m_size = 0;
        std::uint32_t m_crc = 0;
        std::uint16_t m_method = 0;
        std::uint16_t m_flags = 0;
        std::int64_t m_dataOffset = -1;
    };
    struct ReadSlot;

    VfsResult ParseDirectory();
    void CheckChecksums();
    bool ReadBytes(std::uint64_t offset, void* buffer, std::uint64_t size);
    // Finds the entry, checks that it can be read and where its data start.
    VfsResult PrepareEntry(UtfStringView path, Entry*& entry);
    VfsResult InflateWhole(Entry& entry, MemoryStream& stream);
    void ReadDeflatedAt(VfsReadResult& result, std::size_t entryIndex, std::uint8_t* destination, std::uint32_t count,
                        std::uint64_t offset);
    void LogError(const char* what, UtfStringView detail = UtfStringView());

    UtfString m_zipPath;
    UtfString m_crcPath;
    std::unique_ptr<SeekableStream> m_source;
    std::uint64_t m_sourceSize = 0;
    // Where the central directory starts: entry data lie before it.
    std::uint64_t m_dataEnd = 0;
    Vector<Entry> m_entries;
    std::unique_ptr<ReadSlot[]> m_slots;
    std::uint64_t m_slotClock = 0;
    std::size_t m_rejected = 0;
    bool m_opened = false;
    VfsResult m_openResult;
};

} // namespace Vant
