#include "vuz/vant/config/VisibleIfEqualAttribute.h"

namespace Vant {

VisibleIfEqualAttribute::VisibleIfEqualAttribute(UtfStringView variableName, UtfStringView value)
    : m_variableName(variableName), m_value(value) {}

VisibleIfEqualAttribute::~VisibleIfEqualAttribute() = default;

} // namespace Vant
