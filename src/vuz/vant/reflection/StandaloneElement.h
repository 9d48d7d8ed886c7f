#pragma once

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/Type.h"

namespace Vant {

// The part of the set and map accessors that does not depend on the element type: elements are
// handed out before they are filed, allocated on their own with the engine's global operator new,
// value-initialised through the element's construct function, and released once filed.
class StandaloneElementAccessor : public ContainerAccessor {
public:
    // Null when the allocation fails; the container is unchanged.
    void* AppendNew(void* container, const Type* elementType) override;

protected:
    StandaloneElementAccessor(Type* elementType, std::uint64_t size, ConstructFn construct, DestroyFn destroy)
        : ContainerAccessor(elementType, PointerKind::None, false), m_size(size), m_construct(construct),
          m_destroy(destroy) {}

    // Owns a handed-out element until the scope ends, whatever the insertion throws.
    class Owned {
    public:
        Owned(void* element, DestroyFn destroy) : m_element(element), m_destroy(destroy) {}
        Owned(const Owned&) = delete;
        Owned& operator=(const Owned&) = delete;
        ~Owned();

    private:
        void* m_element;
        DestroyFn m_destroy;
    };

    DestroyFn GetElementDestroy() const { return m_destroy; }

private:
    std::uint64_t m_size;
    ConstructFn m_construct;
    DestroyFn m_destroy;
};

} // namespace Vant
