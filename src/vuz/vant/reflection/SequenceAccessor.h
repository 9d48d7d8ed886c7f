#pragma once

#include <iterator>

#include "vuz/vant/reflection/ContainerAccessor.h"

namespace Vant {

// Shared body of the sequence accessors (vector, small vector, deque, list): new elements are built
// in place at the back by the element's own value initialisation, so Insert has nothing left to do.
// std::next reaches an index in constant time on random-access containers, by walking on a list.
template <class Container> class SequenceAccessor : public ContainerAccessor {
public:
    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        // A negative or past-the-end index would read outside the elements.
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange(m_outOfRangeText);
        return &*std::next(c.begin(), index);
    }

    void Insert(void*, void*, const Type*) override {}

    void* AppendNew(void* container, const Type*) override {
        Container& c = Get(container);
        c.emplace_back();
        return &c.back();
    }

    void Erase(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            return;
        c.erase(std::next(c.begin(), index));
    }

    void Clear(void* container) override { Get(container).clear(); }

protected:
    // `outOfRangeText` is the message GetElement throws with; it must outlive the accessor.
    SequenceAccessor(Type* elementType, PointerKind holdingKind, const char* outOfRangeText)
        : ContainerAccessor(elementType, holdingKind, false), m_outOfRangeText(outOfRangeText) {}

private:
    static Container& Get(void* container) { return *static_cast<Container*>(container); }

    const char* m_outOfRangeText;
};

} // namespace Vant
