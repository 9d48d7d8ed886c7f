#include "vuz/vant/data/TreeNodeAllocator.h"

#include <atomic>
#include <cstdint>

#include "vuz/vant/base/AllocatorPosix.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VANT_TREE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VANT_TREE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VANT_TREE_POISON(address, size) ((void)(address), (void)(size))
#define VANT_TREE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Vant {
namespace TreeNodeHeap {
namespace {

constexpr std::size_t kTreeChunkBytes = 32 * 1024;
// Nodes start after the header's cache line.
constexpr std::size_t kTreeChunkHeader = 64;
// Added to a chunk's count while its thread still fills it, so that frees meanwhile cannot
// bring it to zero.
constexpr std::int64_t kTreeChunkOpen = std::int64_t(1) << 40;

struct TreeChunk {
    // Nodes not yet freed (plus kTreeChunkOpen while open).
    std::atomic<std::int64_t> live;
};

TreeChunk* ChunkOf(void* pointer) {
    return reinterpret_cast<TreeChunk*>(reinterpret_cast<std::uintptr_t>(pointer) & ~(kTreeChunkBytes - 1));
}

void ReleaseChunk(TreeChunk* chunk, std::size_t bytes) {
    chunk->~TreeChunk();
    VANT_TREE_UNPOISON(chunk, bytes);
    AllocatorPosix::FreeBlock(chunk);
}

// Drops `count` from the chunk's count; the one that reaches zero frees it.
void Drop(TreeChunk* chunk, std::int64_t count, std::size_t bytes) {
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        ReleaseChunk(chunk, bytes);
}

TreeChunk* NewChunk(std::size_t bytes, std::int64_t live) {
    void* memory = AllocatorPosix::AllocateAlignedBlock(bytes, kTreeChunkBytes);
    if (!memory)
        throw std::bad_alloc();
    VANT_TREE_POISON(static_cast<char*>(memory) + kTreeChunkHeader, bytes - kTreeChunkHeader);
    return new (memory) TreeChunk{live};
}

// The chunk this thread fills.
class TreeChunkFiller {
public:
    ~TreeChunkFiller() { Close(); }

    void* Take(std::size_t bytes, std::size_t alignment) {
        std::uintptr_t at = (m_next + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
        if (!m_chunk || at + bytes > m_end) {
            Close();
            m_chunk = NewChunk(kTreeChunkBytes, kTreeChunkOpen);
            m_next = reinterpret_cast<std::uintptr_t>(m_chunk) + kTreeChunkHeader;
            m_end = reinterpret_cast<std::uintptr_t>(m_chunk) + kTreeChunkBytes;
            at = (m_next + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
        }
        m_next = at + bytes;
        ++m_taken;
        void* node = reinterpret_cast<void*>(at);
        VANT_TREE_UNPOISON(node, bytes);
        return node;
    }

private:
    void Close() {
        if (!m_chunk)
            return;
        TreeChunk* chunk = m_chunk;
        m_chunk = nullptr;
        Drop(chunk, kTreeChunkOpen - m_taken, kTreeChunkBytes);
        m_taken = 0;
    }

    TreeChunk* m_chunk = nullptr;
    std::uintptr_t m_next = 0;
    std::uintptr_t m_end = 0;
    std::int64_t m_taken = 0;
};

thread_local TreeChunkFiller t_treeChunkFiller;

// Whole chunks for what does not fit one: the node lies in the first kTreeChunkBytes, so
// ChunkOf finds the header.
std::size_t LargeBytes(std::size_t bytes) {
    return (kTreeChunkHeader + bytes + kTreeChunkBytes - 1) & ~(kTreeChunkBytes - 1);
}

// Room is kept for the padding of any alignment up to the header's.
bool IsLarge(std::size_t bytes) { return bytes > kTreeChunkBytes - 2 * kTreeChunkHeader; }

} // namespace

void* Allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes == 0)
        bytes = 1;
    if (alignment > kTreeChunkHeader)
        throw std::bad_alloc();
    if (IsLarge(bytes)) {
        if (bytes > (std::size_t(1) << 48))
            throw std::bad_alloc();
        TreeChunk* chunk = NewChunk(LargeBytes(bytes), 1);
        void* node = reinterpret_cast<char*>(chunk) + kTreeChunkHeader;
        VANT_TREE_UNPOISON(node, bytes);
        return node;
    }
    return t_treeChunkFiller.Take(bytes, alignment);
}

void Free(void* pointer, std::size_t bytes) noexcept {
    if (!pointer)
        return;
    if (bytes == 0)
        bytes = 1;
    VANT_TREE_POISON(pointer, bytes);
    Drop(ChunkOf(pointer), 1, IsLarge(bytes) ? LargeBytes(bytes) : kTreeChunkBytes);
}

} // namespace TreeNodeHeap
} // namespace Vant
