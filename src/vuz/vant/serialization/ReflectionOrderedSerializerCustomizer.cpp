#include "vuz/vant/serialization/ReflectionOrderedSerializerCustomizer.h"

namespace Vant {

ReflectionOrderedSerializerCustomizer::~ReflectionOrderedSerializerCustomizer() = default;

} // namespace Vant
