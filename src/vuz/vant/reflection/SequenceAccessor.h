#pragma once

#include <iterator>

#include "vuz/vant/reflection/ContainerAccessor.h"

namespace Vant {

// The part of the sequence accessors that does not depend on the container: new elements are
// built in place at the back by the element's own value initialisation, so Insert has nothing
// left to do.
class SequenceAccessorBase : public ContainerAccessor {
public:
    void Insert(void*, void*, const Type*) override;

protected:
    SequenceAccessorBase(Type* elementType, PointerKind holdingKind)
        : ContainerAccessor(elementType, holdingKind, false) {}
};

// Shared body of the sequence accessors (vector, small vector, deque, list). An index is reached
// directly on random-access containers, by walking on a list (from the cursor's node, when given).
template <class Container> class SequenceAccessor : public SequenceAccessorBase {
public:
    std::uint64_t GetSize(void* container) override { return Get(container).size(); }

    void* GetElement(void* container, std::int32_t index) override {
        Container& c = Get(container);
        // A negative or past-the-end index would read outside the elements.
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange(m_outOfRangeText);
        if constexpr (kRandomAccess)
            return &c[static_cast<typename Container::size_type>(index)];
        else
            return &*std::next(c.begin(), index);
    }

    // A vector's elements form one run, a deque's block one; a list keeps its node.
    void* GetElementAt(void* container, std::int32_t index, ElementCursor& cursor) override {
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            ThrowIndexOutOfRange(m_outOfRangeText);
        if constexpr (requires { c.data(); }) {
            return cursor.KeepRun(this, container, 0, c.size(), c.data(), sizeof(*c.data()), index);
        } else if constexpr (requires(typename Container::iterator it) { it.get_last(); }) {
            const auto it = c.begin() + index;
            const auto rest = static_cast<std::uint64_t>(it.get_last() - it.get_cur());
            const auto left = static_cast<std::uint64_t>(c.size() - static_cast<std::uint64_t>(index));
            return cursor.KeepRun(this, container, index, rest < left ? rest : left, &*it, sizeof(*it), index);
        } else {
            using It = typename Container::iterator;
            return cursor.KeepNode(this, c, index, WalkToIndex<It>(c, cursor, this, index));
        }
    }

    void* AppendNew(void* container, const Type*) override {
        ElementCursor::NoteChange();
        return &Get(container).emplace_back();
    }

    void Erase(void* container, std::int32_t index) override {
        ElementCursor::NoteChange();
        Container& c = Get(container);
        if (index < 0 || static_cast<std::uint64_t>(index) >= c.size())
            return;
        if constexpr (kRandomAccess)
            c.erase(c.begin() + index);
        else
            c.erase(std::next(c.begin(), index));
    }

    void Clear(void* container) override {
        ElementCursor::NoteChange();
        Get(container).clear();
    }

protected:
    // `outOfRangeText` is the message GetElement throws with; it must outlive the accessor.
    SequenceAccessor(Type* elementType, PointerKind holdingKind, const char* outOfRangeText)
        : SequenceAccessorBase(elementType, holdingKind), m_outOfRangeText(outOfRangeText) {}

private:
    static constexpr bool kRandomAccess = requires(Container & c) { c[0]; };

    static Container& Get(void* container) { return *static_cast<Container*>(container); }

    const char* m_outOfRangeText;
};

} // namespace Vant
