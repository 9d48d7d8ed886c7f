#include "vuz/vant/resource/ResourceHandle.h"

#include "vuz/vant/base/Errors.h"

namespace Vant {
namespace ResourceHandleChecks {

void AbortNullResource() { Abort("!resource.IsNull()", "vuz/vant/resource/ResourceHandle:31"); }

void AbortWrongResourceType() {
    Abort("resource->GetType() == ResourceType::GetStaticType()", "vuz/vant/resource/ResourceHandle:33");
}

} // namespace ResourceHandleChecks
} // namespace Vant
