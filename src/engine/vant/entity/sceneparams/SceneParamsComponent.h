#pragma once

#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "engine/vant/entity/sceneparams/SceneParamsDesc.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class EntityTemplate;
class World;

// The scene look an entity carries for the graphics side, which renders from it when `is_dirty`
// is set.
struct SceneParamsComponent {
    SceneParamsComponent() = default;
    explicit SceneParamsComponent(const SceneParamsDesc& desc) : scene_params_desc(desc) {}

    // Replaces the whole description and marks it for the graphics side.
    void SetParams(const SceneParamsDesc& desc);

    SceneParamsDesc scene_params_desc;
    bool is_dirty = true;
    bool is_fog_disabled = false;
};

// Templates hold the description; applying one replaces the entity's look (and turns its fog back
// on) or adds the component.
template <> struct ComponentSerializerTraits<SceneParamsComponent> {
    static constexpr ComponentSerializerVariant kVariant = ComponentSerializerVariant::Conversion;
    using Description = SceneParamsDesc;
    static void Pack(Entity e, World& world, EntityTemplate& entityTemplate);
    static void Unpack(Entity e, World& world, EntityTemplate& entityTemplate);
};

} // namespace Vant
