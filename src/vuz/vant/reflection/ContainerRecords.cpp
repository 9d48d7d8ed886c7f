// The records of the vectors the engine itself uses, built here once (see ContainerTypeHooks.h).

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Vant {

#define VANT_VECTOR_RECORD(T) template Type* TypeRegistry::GetType<Vector<T>>();
VANT_ENGINE_VECTOR_ELEMENTS(VANT_VECTOR_RECORD)
#undef VANT_VECTOR_RECORD

} // namespace Vant
