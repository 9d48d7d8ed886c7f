#pragma once

#include <cstdint>

#include "marrowlance/events/MinimapType.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// The world's one minimap record, on an entity of its own: the two renderable entities, how many
// interferences run, which minimap is shown and whether the terrain has been converted. The last
// two are rebuilt after a load, so they are not saved.
struct MinimapSystemComponent {
    Vant::Entity static_entity;
    Vant::Entity dynamic_entity;
    std::int32_t interferences = 0;
    MinimapType minimap_type = MinimapType::Small;
    bool initialized = false;
};

// Its record: "static_entity", "dynamic_entity", "interferences", then "minimap_type" and
// "initialized", both not saved.
void RegisterMinimapSystemComponentType(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::MinimapSystemComponent);
