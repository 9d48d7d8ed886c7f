#include "vuz/vant/base/BitmappedBlockAllocator.h"

#include <bit>
#include <cstring>

namespace Vant {

void BitmappedBlockAllocator::Init(void* memory, std::size_t blockSize, std::size_t blockCount,
                                   std::size_t bitmapBytes) {
    if (memory)
        std::memset(memory, 0, bitmapBytes + blockSize * blockCount);
    m_memory = memory;
    m_bitmap = static_cast<std::uint64_t*>(memory);
    m_blocks = static_cast<char*>(memory) + bitmapBytes;
    m_freeCount = blockCount;
    m_blockCount = blockCount;
    m_blockSize = blockSize;
    // A bitmap too small for the blocks limits the groups used, so no search reads past it.
    const std::uint64_t groups = blockCount / 64;
    const std::uint64_t room = bitmapBytes / sizeof(std::uint64_t);
    m_wordCount = memory && blockSize ? (groups < room ? groups : room) : 0;
}

void* BitmappedBlockAllocator::Allocate() {
    for (std::uint64_t word = 0; word < m_wordCount; ++word) {
        const std::uint64_t bits = m_bitmap[word];
        if (bits == ~std::uint64_t(0))
            continue;
        const int bit = std::countr_one(bits);
        m_bitmap[word] = bits | (std::uint64_t(1) << bit);
        --m_freeCount;
        return m_blocks + (word * 64 + static_cast<std::uint64_t>(bit)) * m_blockSize;
    }
    return nullptr;
}

void BitmappedBlockAllocator::Free(void* block) {
    const std::uint64_t index = static_cast<std::uint64_t>(static_cast<char*>(block) - m_blocks) / m_blockSize;
    m_bitmap[index / 64] &= ~(std::uint64_t(1) << (index % 64));
    ++m_freeCount;
}

bool BitmappedBlockAllocator::Owns(const void* block) const {
    const char* p = static_cast<const char*>(block);
    return p >= m_blocks && p < m_blocks + m_blockSize * m_blockCount;
}

} // namespace Vant
