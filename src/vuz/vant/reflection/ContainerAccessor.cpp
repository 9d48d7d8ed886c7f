#include "vuz/vant/reflection/ContainerAccessor.h"

#include <stdexcept>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/MapAccessor.h"
#include "vuz/vant/reflection/SequenceAccessor.h"
#include "vuz/vant/reflection/StandaloneElement.h"
#include "vuz/vant/reflection/ValueAccessor.h"
#include "vuz/vant/reflection/VariantAccessor.h"

namespace Vant {

namespace {

// Changes made through accessors on this thread; a cursor keeps nothing across one.
thread_local std::uint64_t t_accessorChangeCount = 0;

} // namespace

void ElementCursor::NoteChange() { ++t_accessorChangeCount; }

ElementCursor::Walk ElementCursor::PlanWalk(const ContainerAccessor* accessor, const void* container,
                                            std::int64_t index, std::uint64_t size, bool backwards) const {
    Walk best{From::First, index};
    const auto fromEnd = static_cast<std::int64_t>(size) - index;
    if (backwards && fromEnd < best.steps)
        best = {From::End, -fromEnd};
    if (m_kept >= 0 && container == m_container && accessor == m_accessor && m_changes == &t_accessorChangeCount &&
        m_seen == t_accessorChangeCount) {
        const std::int64_t steps = index - m_kept;
        const std::int64_t distance = steps < 0 ? -steps : steps;
        const std::int64_t bestDistance = best.steps < 0 ? -best.steps : best.steps;
        if ((steps >= 0 || backwards) && distance <= bestDistance)
            best = {From::Kept, steps};
    }
    return best;
}

void* ElementCursor::GetThroughAccessor(ContainerAccessor& accessor, void* container, std::int32_t index) {
    // An accessor that keeps nothing leaves no run behind; a kept node stays for PlanWalk.
    m_runCount = 0;
    m_step = nullptr;
    return accessor.GetElementAt(container, index, *this);
}

void* ElementCursor::KeepRun(const ContainerAccessor* accessor, void* container, std::int64_t first,
                             std::uint64_t count, void* base, std::uint64_t stride, std::int64_t index) {
    m_accessor = accessor;
    m_container = container;
    m_run = static_cast<char*>(base);
    m_runFirst = first;
    m_runCount = count;
    m_stride = stride;
    m_changes = &t_accessorChangeCount;
    m_seen = t_accessorChangeCount;
    m_kept = -1;
    m_step = nullptr;
    return m_run + static_cast<std::uint64_t>(index - first) * stride;
}

ContainerAccessor::~ContainerAccessor() = default;

void* ContainerAccessor::GetElementAt(void* container, std::int32_t index, ElementCursor&) {
    return GetElement(container, index);
}

Type* ContainerAccessor::GetElementType(const void*) { return m_elementType; }

PointerKind ContainerAccessor::GetHoldingKind(const void*) { return m_holdingKind; }

bool ContainerAccessor::ForEachElementType(ElementTypeVisitor visitor) {
    return visitor.function(visitor.context, m_elementType);
}

bool ContainerAccessor::IsHashMap() const { return false; }

bool ContainerAccessor::IsVariant() const { return false; }

std::uint16_t ContainerAccessor::GetVersion() const { return 0; }

void ContainerAccessor::ThrowIndexOutOfRange(const char* text) { throw std::out_of_range(text); }

void SequenceAccessorBase::Insert(void*, void*, const Type*) {}

void* StandaloneElementAccessor::AppendNew(void*, const Type*) {
    void* memory = GlobalOperatorNew(m_size);
    if (!memory)
        return nullptr;
    try {
        m_construct(memory);
    } catch (...) {
        GlobalOperatorDelete(memory);
        throw;
    }
    return memory;
}

StandaloneElementAccessor::Owned::~Owned() {
    m_destroy(m_element);
    GlobalOperatorDelete(m_element);
}

bool MapAccessorBase::IsHashMap() const { return m_hash; }

void ValueAccessor::Insert(void*, void*, const Type*) {}

void ValueAccessor::Erase(void*, std::int32_t) {}

void ValueAccessor::Clear(void*) {}

bool VariantAccessorBase::ForEachElementType(ElementTypeVisitor visitor) {
    bool result = false;
    for (std::size_t i = 0; i < m_count; ++i)
        result = visitor.function(visitor.context, m_alternatives[i]);
    return result;
}

bool VariantAccessorBase::IsVariant() const { return true; }

int VariantAccessorBase::FindAlternative(const Type* type) const {
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_alternatives[i] == type)
            return static_cast<int>(i);
    return 0;
}

} // namespace Vant
