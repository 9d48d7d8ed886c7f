#pragma once

#include <cstddef>
#include <cstdint>

namespace Vant {

// Fixed-size block pool that keeps one bit per block (1 = in use) in a bitmap at the start of its
// memory. Only whole groups of 64 blocks are handed out. One thread at a time.
class BitmappedBlockAllocator {
public:
    // Zeroes the bitmap and the blocks; the blocks start `bitmapBytes` into `memory`.
    void Init(void* memory, std::size_t blockSize, std::size_t blockCount, std::size_t bitmapBytes);
    void* Allocate();
    void Free(void* block);
    bool Owns(const void* block) const;

    void* GetMemory() const { return m_memory; }
    std::size_t GetFreeCount() const { return m_freeCount; }
    std::size_t GetBlockCount() const { return m_blockCount; }
    std::size_t GetBlockSize() const { return m_blockSize; }

private:
    std::uint64_t* m_bitmap = nullptr;
    char* m_blocks = nullptr;
    void* m_memory = nullptr;
    std::uint64_t m_freeCount = 0;
    std::uint64_t m_blockCount = 0;
    std::uint64_t m_blockSize = 0;
    // Bitmap words in use: whole groups of 64 blocks that the bitmap has room for.
    std::uint64_t m_wordCount = 0;
};

} // namespace Vant
