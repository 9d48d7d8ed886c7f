#include "vuz/vant/reflection/ContainerAccessor.h"

#include <stdexcept>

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

} // namespace Vant
