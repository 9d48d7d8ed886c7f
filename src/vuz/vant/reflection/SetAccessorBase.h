#pragma once

#include <iterator>
#include <utility>

#include "vuz/vant/reflection/LifecycleOps.h"
#include "vuz/vant/reflection/StandaloneElement.h"

namespace Vant {

// Shared body of the set accessors (ordered and unordered). AppendNew hands out a standalone
// element that Insert files, keeping the element already present when an equivalent one is.
// Positions follow the set's iteration order, so GetElement walks from the first element (a flat
// set reaches it directly) and GetElementAt from the cursor's node.
template <class Container> class SetAccessorBase : public StandaloneElementAccessor {
    using T = typename Container::value_type;
    using Ops = Lifecycle::Ops<T>;

public:
    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange(m_outOfRangeText);
        return const_cast<T*>(&*At(c, index));
    }

    // A flat set's elements form one run; a tree or hash set keeps its node.
    void* GetElementAt(void* container, std::int32_t index, ElementCursor& cursor) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange(m_outOfRangeText);
        if constexpr (requires { c.nth(0); })
            return cursor.KeepRun(this, container, 0, c.size(), const_cast<T*>(&*c.begin()), sizeof(T), index);
        else
            return cursor.KeepNode(this, c, index, WalkToIndex<typename Container::iterator>(c, cursor, this, index));
    }

    // Releases `element` whether or not it was filed. A null element (failed AppendNew) is ignored.
    void Insert(void* container, void* element, const Type*) override {
        if (!element)
            return;
        ElementCursor::NoteChange();
        Owned owned(element, GetElementDestroy());
        Get(container).insert(std::move(*static_cast<T*>(element)));
    }

    void Erase(void* container, std::int32_t index) override {
        ElementCursor::NoteChange();
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            return;
        c.erase(At(c, index));
    }

    // An unordered set keeps its bucket array.
    void Clear(void* container) override {
        ElementCursor::NoteChange();
        Get(container).clear();
    }

protected:
    // `outOfRangeText` is the message GetElement throws with; it must outlive the accessor.
    SetAccessorBase(Type* elementType, const char* outOfRangeText)
        : StandaloneElementAccessor(elementType, sizeof(T), Ops::GetConstruct(), Ops::GetDestroy()),
          m_outOfRangeText(outOfRangeText) {}

private:
    static Container& Get(void* container) { return *static_cast<Container*>(container); }

    static auto At(Container& c, std::int32_t index) {
        if constexpr (requires { c.nth(0); })
            return c.nth(static_cast<typename Container::size_type>(index));
        else
            return std::next(c.begin(), index);
    }

    const char* m_outOfRangeText;
};

} // namespace Vant
