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

// The chunk this thread fills. Plain data, constant-initialised and initial-exec, so that taking a
// node reads it with one load and no call; its closing at thread exit is armed with the first chunk.
// Frees are counted here while they fall in one chunk (a tree is freed in about the order it was
// built) and dropped from the chunk's count in one atomic step when they move on to another chunk
// or the thread ends: a freed tree's last chunk may wait that long to go back to the heap.
struct TreeChunkFill {
    TreeChunk* chunk;
    std::uintptr_t next;
    std::uintptr_t end;
    std::int64_t taken;
    TreeChunk* freeing;
    std::int64_t freed;
    // Set once the thread's exit has closed it; frees then drop at once.
    bool closed;
};

[[gnu::tls_model("initial-exec")]] thread_local TreeChunkFill t_treeChunkFill = {nullptr, 0, 0, 0, nullptr, 0, false};

void DropFreed(TreeChunkFill& fill) {
    if (!fill.freeing)
        return;
    TreeChunk* chunk = fill.freeing;
    const std::int64_t freed = fill.freed;
    fill.freeing = nullptr;
    fill.freed = 0;
    Drop(chunk, freed, kTreeChunkBytes);
}

void CloseTreeChunk(TreeChunkFill& fill) {
    if (!fill.chunk)
        return;
    TreeChunk* chunk = fill.chunk;
    fill.chunk = nullptr;
    Drop(chunk, kTreeChunkOpen - fill.taken, kTreeChunkBytes);
    fill.taken = 0;
}

struct TreeChunkCloser {
    ~TreeChunkCloser() {
        TreeChunkFill& fill = t_treeChunkFill;
        fill.closed = true;
        DropFreed(fill);
        CloseTreeChunk(fill);
    }
    bool armed = false;
};

thread_local TreeChunkCloser t_treeChunkCloser;

[[gnu::noinline]] void* TakeFromNewChunk(std::size_t bytes, std::size_t alignment) {
    TreeChunkFill& fill = t_treeChunkFill;
    t_treeChunkCloser.armed = true;
    CloseTreeChunk(fill);
    fill.chunk = NewChunk(kTreeChunkBytes, kTreeChunkOpen);
    fill.end = reinterpret_cast<std::uintptr_t>(fill.chunk) + kTreeChunkBytes;
    const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(fill.chunk) + kTreeChunkHeader + alignment - 1) &
                              ~(std::uintptr_t(alignment) - 1);
    fill.next = at + bytes;
    fill.taken = 1;
    void* node = reinterpret_cast<void*>(at);
    VANT_TREE_UNPOISON(node, bytes);
    return node;
}

[[gnu::noinline]] void FreeInNewChunk(TreeChunkFill& fill, TreeChunk* chunk) noexcept {
    DropFreed(fill);
    if (fill.closed) {
        Drop(chunk, 1, kTreeChunkBytes);
        return;
    }
    t_treeChunkCloser.armed = true;
    fill.freeing = chunk;
    fill.freed = 1;
}

void* TakeTreeNode(std::size_t bytes, std::size_t alignment) {
    TreeChunkFill& fill = t_treeChunkFill;
    const std::uintptr_t at = (fill.next + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    if (!fill.chunk || at + bytes > fill.end)
        return TakeFromNewChunk(bytes, alignment);
    fill.next = at + bytes;
    ++fill.taken;
    void* node = reinterpret_cast<void*>(at);
    VANT_TREE_UNPOISON(node, bytes);
    return node;
}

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
    return TakeTreeNode(bytes, alignment);
}

void Free(void* pointer, std::size_t bytes) noexcept {
    if (!pointer)
        return;
    if (bytes == 0)
        bytes = 1;
    VANT_TREE_POISON(pointer, bytes);
    if (IsLarge(bytes)) {
        Drop(ChunkOf(pointer), 1, LargeBytes(bytes));
        return;
    }
    TreeChunk* chunk = ChunkOf(pointer);
    TreeChunkFill& fill = t_treeChunkFill;
    if (chunk == fill.freeing) {
        ++fill.freed;
        return;
    }
    FreeInNewChunk(fill, chunk);
}

} // namespace TreeNodeHeap
} // namespace Vant
