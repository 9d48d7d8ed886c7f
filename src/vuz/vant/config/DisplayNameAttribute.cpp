#include "vuz/vant/config/DisplayNameAttribute.h"

namespace Vant {

DisplayNameAttribute::DisplayNameAttribute(UtfStringView key) : m_key(key) {}

DisplayNameAttribute::~DisplayNameAttribute() = default;

UtfString DisplayNameAttribute::GetDescriptionKey() const { return m_key + "_description"; }

} // namespace Vant
