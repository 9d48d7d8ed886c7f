#pragma once

#include <iterator>
#include <utility>

#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/StandaloneElement.h"

namespace Vant {

// Shared body of the set accessors (ordered and unordered). AppendNew hands out a standalone
// element that Insert files, keeping the element already present when an equivalent one is.
// Positions follow the set's iteration order, so every indexed call walks from the first element.
template <class Container> class SetAccessorBase : public ContainerAccessor {
    using T = typename Container::value_type;

public:
    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange(m_outOfRangeText);
        return const_cast<T*>(&*std::next(c.begin(), index));
    }

    // Releases `element` whether or not it was filed. A null element (failed AppendNew) is ignored.
    void Insert(void* container, void* element, const Type*) override {
        if (!element)
            return;
        StandaloneElement<T> owned(static_cast<T*>(element));
        Get(container).insert(std::move(owned.Get()));
    }

    void* AppendNew(void*, const Type*) override { return StandaloneElement<T>::Create(); }

    void Erase(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            return;
        c.erase(std::next(c.begin(), index));
    }

    // An unordered set keeps its bucket array.
    void Clear(void* container) override { Get(container).clear(); }

protected:
    // `outOfRangeText` is the message GetElement throws with; it must outlive the accessor.
    SetAccessorBase(Type* elementType, const char* outOfRangeText)
        : ContainerAccessor(elementType, PointerKind::None, false), m_outOfRangeText(outOfRangeText) {}

private:
    static Container& Get(void* container) { return *static_cast<Container*>(container); }

    const char* m_outOfRangeText;
};

} // namespace Vant
