#include "marrowlance/entity/buildmode/CostDesc.h"

#include <cstddef>

#include "vuz/vant/reflection/ContainerTypeHooks.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Records name fields of classes with a virtual base by their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Marrowlance::CostDesc> {
    static void Extend(Type& type, TypeRegistry&) {
        using Marrowlance::CostDesc;
        type.AddField<Vector<Marrowlance::ResearchCost>>("account", offsetof(CostDesc, account));
        type.AddField<bool>("is_unique", offsetof(CostDesc, is_unique));
    }
};

VANT_INSTANTIATE_TYPE(Marrowlance::CostDesc);

namespace Marrowlance {
namespace CostDescRegistration {

void RegisterCostDescType(Vant::TypeRegistry& registry) { registry.GetType<CostDesc>(); }

VANT_QUEUE_TYPE_REGISTRATION(CostDesc, &RegisterCostDescType);

} // namespace CostDescRegistration
} // namespace Marrowlance

#pragma GCC diagnostic pop
