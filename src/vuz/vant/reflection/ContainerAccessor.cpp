#include "vuz/vant/reflection/ContainerAccessor.h"

namespace Vant {

ContainerAccessor::~ContainerAccessor() = default;

} // namespace Vant
