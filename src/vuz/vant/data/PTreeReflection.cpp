#include "vuz/vant/data/PTreeReflection.h"

#include <cstddef>

#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The member containers make the tree non-standard-layout; it has no bases and no virtual members,
// so the compiler's offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

void RegisterPTreeType(TypeRegistry& registry) {
    Type* type = registry.GetType<PTree>();
    // A second run finds the fields filed already; the first one wins either way.
    type->AddField<PTree::ChildList>("children", offsetof(PTree, m_children));
    type->AddField<PTree::AttributeMap>("attributes", offsetof(PTree, m_attributes));
    type->AddField<UtfString>("value", offsetof(PTree, m_value));
    TypeRegistry::RefreshTypeFlags(*type);
}

VANT_QUEUE_TYPE_REGISTRATION(PTree, &RegisterPTreeType);

} // namespace Vant
