#include "vuz/vant/reflection/FieldAttributes.h"

namespace Vant {

DisplayOrderAttribute::DisplayOrderAttribute(std::int32_t order) : m_order(order) {}
DisplayOrderAttribute::~DisplayOrderAttribute() = default;

SemanticAttribute::SemanticAttribute(std::int32_t value) : m_value(value) {}
SemanticAttribute::~SemanticAttribute() = default;

HiddenFieldAttribute::HiddenFieldAttribute() = default;
HiddenFieldAttribute::~HiddenFieldAttribute() = default;

Field& Field::AddDisplayOrderAttribute(std::int32_t order) { return AddAttribute(new DisplayOrderAttribute(order)); }

Field& Field::AddSemanticAttribute(std::int32_t value) { return AddAttribute(new SemanticAttribute(value)); }

Field& Field::AddHiddenFieldAttribute() { return AddAttribute(new HiddenFieldAttribute()); }

} // namespace Vant
