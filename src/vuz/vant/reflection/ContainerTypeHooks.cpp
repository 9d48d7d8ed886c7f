#include "vuz/vant/reflection/ContainerTypeHooks.h"

namespace Vant {

TypeSerializeFn GetByteVectorSerializer() { return nullptr; }

} // namespace Vant
