#include "marrowlance/entity/minimap/MinimapSystemComponent.h"

#include <cstddef>
#include <type_traits>

#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Marrowlance {

static_assert(std::is_same_v<std::underlying_type_t<MinimapType>, std::uint8_t>, "the kind is filed as one byte");

void RegisterMinimapSystemComponentType(Vant::TypeRegistry& registry) {
    using C = MinimapSystemComponent;
    Vant::Type* type = registry.GetType<C>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Vant::Entity>("static_entity", offsetof(C, static_entity));
    type->AddField<Vant::Entity>("dynamic_entity", offsetof(C, dynamic_entity));
    type->AddField<std::int32_t>("interferences", offsetof(C, interferences));
    type->AddField<std::uint8_t>("minimap_type", offsetof(C, minimap_type)).AddFlags(Vant::FieldFlags::NotSerialized);
    type->AddField<bool>("initialized", offsetof(C, initialized)).AddFlags(Vant::FieldFlags::NotSerialized);
    Vant::TypeRegistry::RefreshTypeFlags(*type);
}

namespace MinimapSystemComponentRegistration {
VANT_QUEUE_TYPE_REGISTRATION(MinimapSystemComponent, &RegisterMinimapSystemComponentType);
} // namespace MinimapSystemComponentRegistration

} // namespace Marrowlance

VANT_INSTANTIATE_TYPE(Marrowlance::MinimapSystemComponent);
