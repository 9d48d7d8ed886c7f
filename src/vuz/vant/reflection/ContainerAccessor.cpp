#include "vuz/vant/reflection/ContainerAccessor.h"

#include <stdexcept>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/MapAccessor.h"
#include "vuz/vant/reflection/SequenceAccessor.h"
#include "vuz/vant/reflection/StandaloneElement.h"
#include "vuz/vant/reflection/ValueAccessor.h"
#include "vuz/vant/reflection/VariantAccessor.h"

namespace Vant {

ContainerAccessor::~ContainerAccessor() = default;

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
