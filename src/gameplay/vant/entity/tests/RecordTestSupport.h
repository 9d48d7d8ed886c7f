#pragma once

#include <cstring>
#include <new>

#include "vuz/vant/base/Allocator.h"

// Helpers of the component record tests of the engine and of the game.
namespace RecordTestSupport {

// Frees through a core of its own, so that tests see which allocator a container is bound to.
class CountingCore final : public Vant::AllocatorCore {
public:
    void Free(void* pointer) override {
        if (pointer)
            ++m_frees;
        AllocatorCore::Free(pointer);
    }
    int m_frees = 0;
};

// Default-initialises a T over storage full of 0xAB, so that a member without a default shows.
template <class T> class Poisoned {
public:
    Poisoned() {
        std::memset(m_storage, 0xAB, sizeof(m_storage));
        m_object = ::new (m_storage) T;
    }
    ~Poisoned() { m_object->~T(); }
    Poisoned(const Poisoned&) = delete;
    Poisoned& operator=(const Poisoned&) = delete;
    const T& operator*() const { return *m_object; }
    const T* operator->() const { return m_object; }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
    T* m_object;
};

} // namespace RecordTestSupport
