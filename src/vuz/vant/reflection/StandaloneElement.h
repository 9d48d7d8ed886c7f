#pragma once

#include <new>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

// An element a set accessor hands out before it is filed: allocated on its own with the engine's
// global operator new, value-initialised, and released once filed.
template <class T> class StandaloneElement {
public:
    // Null when the allocation fails.
    static T* Create() {
        void* memory = GlobalOperatorNew(sizeof(T));
        if (!memory)
            return nullptr;
        try {
            return ::new (memory) T();
        } catch (...) {
            GlobalOperatorDelete(memory);
            throw;
        }
    }

    // Owns `element` until the scope ends, whatever the insertion throws.
    explicit StandaloneElement(T* element) : m_element(element) {}
    StandaloneElement(const StandaloneElement&) = delete;
    StandaloneElement& operator=(const StandaloneElement&) = delete;
    ~StandaloneElement() {
        m_element->~T();
        GlobalOperatorDelete(m_element);
    }

    T& Get() { return *m_element; }

private:
    T* m_element;
};

} // namespace Vant
