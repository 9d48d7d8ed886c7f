#include "vuz/vant/reflection/Field.h"

namespace Vant {

Field::Field(const char* name, Type* type, std::int64_t offset, PointerKind kind)
    : m_name(name), m_type(type), m_offset(offset), m_pointerKind(kind) {}

} // namespace Vant
