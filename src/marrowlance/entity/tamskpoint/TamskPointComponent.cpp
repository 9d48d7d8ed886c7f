#include "marrowlance/entity/tamskpoint/TamskPointComponent.h"

#include <cstddef>

#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Offsets of members of records that hold engine containers: fixed for these plain classes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Marrowlance {

TamskPointComponent::TamskPointComponent() = default;
TamskPointComponent::TamskPointComponent(const TamskPointComponent& other) = default;
TamskPointComponent::TamskPointComponent(TamskPointComponent&& other) = default;
TamskPointComponent& TamskPointComponent::operator=(const TamskPointComponent& other) = default;
TamskPointComponent::~TamskPointComponent() = default;

void RegisterTamskPointComponentType(Vant::TypeRegistry& registry) {
    using C = TamskPointComponent;
    Vant::Type* type = registry.GetType<C>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Vant::UtfString>("name", offsetof(C, name));
    type->AddField<Vant::UtfString>("type", offsetof(C, type));
    type->AddField<bool>("active", offsetof(C, active));
    type->AddField<std::int32_t>("use_count", offsetof(C, use_count));
    Vant::TypeRegistry::RefreshTypeFlags(*type);
}

namespace TamskPointComponentRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TamskPointComponent, &RegisterTamskPointComponentType);
} // namespace TamskPointComponentRegistration

} // namespace Marrowlance

VANT_INSTANTIATE_TYPE(Marrowlance::TamskPointComponent);

#pragma GCC diagnostic pop
