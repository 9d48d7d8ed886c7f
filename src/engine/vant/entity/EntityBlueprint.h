#pragma once

#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/resource/ResourceImpl.h"

namespace Vant {

// A named, shared entity template: read from blueprint files, kept by the resource manager and
// found by the hash of its name. Always held through SharedPtr; never assigned.
class EntityBlueprint final : public EntityTemplate, public ResourceImpl<EntityBlueprint> {
public:
    // Named "dummy".
    EntityBlueprint();
    explicit EntityBlueprint(UtfStringView name);
    // The template and the name; resource state and dependencies start afresh.
    EntityBlueprint(const EntityBlueprint& other);
    EntityBlueprint& operator=(const EntityBlueprint&) = delete;
    ~EntityBlueprint() override;

private:
    // Archives read the name into a blueprint that reflection made.
    friend struct EntityTemplateReflection;
};

} // namespace Vant
