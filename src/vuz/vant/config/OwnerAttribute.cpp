#include "vuz/vant/config/OwnerAttribute.h"

namespace Vant {

OwnerAttribute::OwnerAttribute(const Vector<UtfString>& ownedNames) : m_ownedNames(ownedNames) {}

OwnerAttribute::~OwnerAttribute() = default;

} // namespace Vant
