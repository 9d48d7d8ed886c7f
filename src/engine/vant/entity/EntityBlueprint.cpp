#include "engine/vant/entity/EntityBlueprint.h"

namespace Vant {

EntityBlueprint::EntityBlueprint() : EntityBlueprint(UtfStringView("dummy")) {}

EntityBlueprint::EntityBlueprint(UtfStringView name) : ResourceImpl<EntityBlueprint>(name) { MarkOwnedByBlueprint(); }

EntityBlueprint::EntityBlueprint(const EntityBlueprint& other)
    : EntityTemplate(other), ResourceImpl<EntityBlueprint>(UtfStringView(other.GetName())) {
    MarkOwnedByBlueprint();
}

EntityBlueprint::~EntityBlueprint() = default;

} // namespace Vant
