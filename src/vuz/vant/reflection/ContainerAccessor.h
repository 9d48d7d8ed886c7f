#pragma once

#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>

#include "vuz/vant/reflection/Field.h"

namespace Vant {

class ContainerAccessor;
class Type;

// A caller's place in a walk of one container by index. GetElement alone walks from the first
// element on trees, hash tables and lists; through a cursor the next index (or the same one, or
// the one before on kinds that go backwards) costs constant time on every kind, and contiguous
// elements are reached without calling the accessor. Any order of indexes gives what GetElement
// gives, out-of-range indexes throw the same, and changes made through an accessor on this thread
// are noticed. Like an iterator, the cursor goes stale when the container is changed in any other
// way (directly, or on another thread) or replaced by another at the same address: Reset it then.
// A cursor belongs to one thread.
class ElementCursor {
public:
    ElementCursor() = default;

    // The element at `index` of `container`, as accessor.GetElement gives it.
    void* Get(ContainerAccessor& accessor, void* container, std::int32_t index);

    // The element at `index` and those after it that lie at equal steps (all of a vector, the rest
    // of a deque's block; on node kinds that one element alone). A walk that visits them in a
    // loop of its own pays for the cursor once per run. Valid until the container changes.
    struct Run {
        char* first;
        // At least 1.
        std::uint64_t count;
        std::uint64_t stride;
    };
    Run GetRun(ContainerAccessor& accessor, void* container, std::int32_t index);
    void Reset() {
        m_runCount = 0;
        m_kept = -1;
        m_step = nullptr;
        m_container = nullptr;
    }

    // Called by every accessor operation that changes a container.
    static void NoteChange();

    // The rest serves the accessors.
    enum class From : std::uint8_t { First, Kept, End };
    struct Walk {
        From from;
        // Negative: backwards.
        std::int64_t steps;
    };
    // The shortest walk to `index` (0 <= index < size) of a node container: from the first element,
    // from the kept one, or (when it goes backwards) from the end.
    Walk PlanWalk(const ContainerAccessor* accessor, const void* container, std::int64_t index, std::uint64_t size,
                  bool backwards) const;
    template <class It> It GetKept() const { return *std::launder(reinterpret_cast<const It*>(m_position)); }
    // Keeps the node at `index` of `c` for the next step and returns its element.
    template <class It, class C> void* KeepNode(const ContainerAccessor* accessor, C& c, std::int64_t index, It it) {
        static_assert(sizeof(It) <= sizeof(m_position) && std::is_trivially_destructible_v<It>);
        ::new (static_cast<void*>(m_position)) It(it);
        void* element = const_cast<void*>(static_cast<const void*>(&*it));
        KeepRun(accessor, &c, index, 1, element, 0, index);
        m_kept = index;
        m_step = &StepNode<It, C>;
        return element;
    }
    // Keeps the elements [first, first + count) at base, base + stride, ... and returns the one at
    // `index`, which lies among them.
    void* KeepRun(const ContainerAccessor* accessor, void* container, std::int64_t first, std::uint64_t count,
                  void* base, std::uint64_t stride, std::int64_t index);

private:
    // The node after the kept one, kept in its place; null at the end. Lets Get take the next
    // index of a node container without the accessor.
    template <class It, class C> static void* StepNode(ElementCursor& cursor) {
        It it = cursor.GetKept<It>();
        ++it;
        if (it == It(static_cast<C*>(const_cast<void*>(cursor.m_container))->end()))
            return nullptr;
        ::new (static_cast<void*>(cursor.m_position)) It(it);
        cursor.m_run = const_cast<char*>(reinterpret_cast<const char*>(&*it));
        cursor.m_runFirst = ++cursor.m_kept;
        return cursor.m_run;
    }

    // Out of line and cold, so that a caller's loop keeps its values in registers around it.
    [[gnu::cold]] void* GetThroughAccessor(ContainerAccessor& accessor, void* container, std::int32_t index);

    const ContainerAccessor* m_accessor = nullptr;
    const void* m_container = nullptr;
    // The run of elements reached without the accessor.
    char* m_run = nullptr;
    std::int64_t m_runFirst = 0;
    std::uint64_t m_runCount = 0;
    std::uint64_t m_stride = 0;
    // This thread's count of changes, and its value when the run was kept.
    const std::uint64_t* m_changes = nullptr;
    std::uint64_t m_seen = 0;
    // The index of the kept node (-1: none), its iterator, and how to step to the next one.
    std::int64_t m_kept = -1;
    void* (*m_step)(ElementCursor&) = nullptr;
    alignas(void*) unsigned char m_position[2 * sizeof(void*)];
};

// Walks a node container to `index` along the shortest way the cursor offers.
template <class It, class C>
It WalkToIndex(C& c, ElementCursor& cursor, const ContainerAccessor* accessor, std::int64_t index) {
    constexpr bool kBackwards =
        std::is_base_of_v<std::bidirectional_iterator_tag, typename std::iterator_traits<It>::iterator_category>;
    const ElementCursor::Walk walk = cursor.PlanWalk(accessor, &c, index, c.size(), kBackwards);
    It it = walk.from == ElementCursor::From::Kept  ? cursor.GetKept<It>()
            : walk.from == ElementCursor::From::End ? It(c.end())
                                                    : It(c.begin());
    std::advance(it, walk.steps);
    return it;
}

// Called once per element type an accessor offers; the result is handed back to the caller.
struct ElementTypeVisitor {
    bool (*function)(void* context, Type* type);
    void* context;
};

// Reflection interface over a container value; one per container type, owned by its record and
// shared by every thread, so it keeps no state. Writers call GetSize, then GetElement for
// 0 .. size - 1, through an ElementCursor so that the walk stays linear. Readers call Clear, then
// per element AppendNew, fill the slot through the element type, and Insert the same slot.
class ContainerAccessor {
public:
    ContainerAccessor(Type* elementType, PointerKind holdingKind, bool elementFlag)
        : m_elementType(elementType), m_holdingKind(holdingKind), m_elementFlag(elementFlag) {}
    ContainerAccessor(const ContainerAccessor&) = delete;
    ContainerAccessor& operator=(const ContainerAccessor&) = delete;
    virtual ~ContainerAccessor();

    virtual std::uint64_t GetSize(void* container) = 0;
    virtual void* GetElement(void* container, std::int32_t index) = 0;
    // GetElement through a cursor (see ElementCursor::Get, which calls it when it has no run to
    // take the element from). By default nothing is kept.
    virtual void* GetElementAt(void* container, std::int32_t index, ElementCursor& cursor);
    // Completes an element made by AppendNew.
    virtual void Insert(void* container, void* element, const Type* elementType) = 0;
    virtual void* AppendNew(void* container, const Type* elementType) = 0;
    // An index equal to the size does nothing.
    virtual void Erase(void* container, std::int32_t index) = 0;
    virtual void Clear(void* container) = 0;
    // Neither reads the container (it may be null).
    virtual Type* GetElementType(const void* container);
    virtual PointerKind GetHoldingKind(const void* container);
    virtual bool ForEachElementType(ElementTypeVisitor visitor);
    virtual bool IsHashMap() const;
    virtual bool IsVariant() const;
    virtual std::uint16_t GetVersion() const;

    bool GetElementFlag() const { return m_elementFlag; }

protected:
    // Thrown by GetElement for an index outside 0 .. size - 1.
    [[noreturn]] static void ThrowIndexOutOfRange(const char* text);

private:
    Type* m_elementType;
    PointerKind m_holdingKind;
    bool m_elementFlag;
};

inline void* ElementCursor::Get(ContainerAccessor& accessor, void* container, std::int32_t index) {
    // A run is only kept after a change count was taken.
    const auto offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(index) - m_runFirst);
    // A kept node is a run of one, so the next index is one past it.
    if ((offset < m_runCount || (offset == 1 && m_step)) && container == m_container && &accessor == m_accessor &&
        *m_changes == m_seen) {
        if (offset < m_runCount)
            return m_run + offset * m_stride;
        if (void* element = m_step(*this))
            return element;
    }
    return GetThroughAccessor(accessor, container, index);
}

inline ElementCursor::Run ElementCursor::GetRun(ContainerAccessor& accessor, void* container, std::int32_t index) {
    char* element = static_cast<char*>(Get(accessor, container, index));
    // Get leaves a run that holds `index`, or none when the accessor keeps nothing.
    const auto offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(index) - m_runFirst);
    return {element, offset < m_runCount ? m_runCount - offset : 1, m_stride};
}

} // namespace Vant
