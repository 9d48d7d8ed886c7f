#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

namespace Vant {

// Abstract allocator. Every engine object, container and string gets its memory through one.
class Allocator {
public:
    Allocator() = default;
    virtual ~Allocator() = default;
    virtual void* Allocate(std::size_t size) = 0;
    virtual void Free(void* pointer) = 0;
    virtual bool Owns(void*& block) = 0;

protected:
    // Set to 16 by every allocator; no allocation path reads them.
    std::uint64_t m_reserved0 = 16;
    std::uint64_t m_reserved1 = 16;
};

// The process-wide facade: 0 bytes gives null, everything else goes to the global allocator.
class AllocatorCore : public Allocator {
public:
    void* Allocate(std::size_t size) override;
    void Free(void* pointer) override;
    bool Owns(void*& block) override;

    // The form subsystems call with an alignment, a category tag ("Gloam", ...) and a source
    // location; tag and location only label the request. Alignments up to 16 take the normal
    // path. A larger power of two is served by an aligned block from the system heap, which Free
    // releases like any block no pool holds; other alignments give null.
    void* Allocate(std::size_t size, std::size_t alignment, const char* tag, const char* location);
};

namespace AllocatorSlots {
// The current core and global allocator: read on every request, so the getters below are inline
// loads; written only through the functions below. Null until first use.
extern AllocatorCore* g_core;
extern Allocator* g_global;
AllocatorCore* CreateCore();
Allocator* CreateGlobal();
} // namespace AllocatorSlots

inline AllocatorCore* GetAllocatorCore() {
    AllocatorCore* core = __atomic_load_n(&AllocatorSlots::g_core, __ATOMIC_ACQUIRE);
    return core ? core : AllocatorSlots::CreateCore();
}
// Replaces the current core, unconditionally.
void SetAllocatorCore(AllocatorCore* core);
inline Allocator* GetGlobalAllocator() {
    Allocator* global = __atomic_load_n(&AllocatorSlots::g_global, __ATOMIC_ACQUIRE);
    return global ? global : AllocatorSlots::CreateGlobal();
}
// Installs the allocator only when none is current yet; false (and no change) otherwise.
bool SetGlobalAllocator(Allocator* allocator);

// What the library's global operator new and delete do (they are replaced in the shared library
// only). 0 bytes and exhaustion give null; nothing is thrown.
void* GlobalOperatorNew(std::size_t size) noexcept;
void GlobalOperatorDelete(void* pointer) noexcept;

// Standard-library allocator adaptor: one pointer to the core that frees what it hands out.
template <class T> class StlAllocatorProxy {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    StlAllocatorProxy() noexcept : m_core(GetAllocatorCore()) {}
    explicit StlAllocatorProxy(AllocatorCore* core) noexcept : m_core(core) {}
    template <class U> StlAllocatorProxy(const StlAllocatorProxy<U>& other) noexcept : m_core(other.GetCore()) {}

    T* allocate(std::size_t count, const void* /*hint*/ = nullptr) {
        GetAllocatorCore();
        if (count > max_size())
            return nullptr;
        const std::size_t bytes = count * sizeof(T);
        if (bytes == 0)
            return nullptr;
        return static_cast<T*>(GetGlobalAllocator()->Allocate(bytes));
    }
    void deallocate(T* pointer, std::size_t = 0) noexcept { m_core->Free(pointer); }
    std::size_t max_size() const noexcept { return std::numeric_limits<std::size_t>::max() / sizeof(T); }

    AllocatorCore* GetCore() const noexcept { return m_core; }

    template <class U> bool operator==(const StlAllocatorProxy<U>& other) const noexcept {
        return m_core == other.GetCore();
    }

private:
    AllocatorCore* m_core;
};

} // namespace Vant
