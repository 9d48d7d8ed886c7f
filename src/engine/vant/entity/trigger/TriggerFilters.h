#pragma once

#include <cstdint>

#include "engine/vant/entity/team/TeamId.h"
#include "engine/vant/entity/trigger/TriggerFilter.h"
#include "vuz/vant/base/IdString.h"

namespace Vant {

class TypeRegistry;

// Passes entities by the name and group of their IdComponent; either left empty is not tested.
// Entities without an IdComponent pass.
class NameTriggerFilter : public TriggerFilter {
public:
    VANT_SELF_AWARE_TYPE(NameTriggerFilter)
    bool Filter(World& world, Entity trigger, Entity tested) override;

    IdString name;
    IdString group;
};

// Passes entities whose team is in the mask; no mask passes every entity.
class TeamTriggerFilter : public TriggerFilter {
public:
    VANT_SELF_AWARE_TYPE(TeamTriggerFilter)
    bool Filter(World& world, Entity trigger, Entity tested) override;

    TeamMask team = EMPTY_TEAM;
};

// Passes entities whose team has the relation with the trigger's team (its parent's by default).
class TeamRelationTriggerFilter : public TriggerFilter {
public:
    TeamRelationTriggerFilter();
    VANT_SELF_AWARE_TYPE(TeamRelationTriggerFilter)
    bool Filter(World& world, Entity trigger, Entity tested) override;

    IdString relationName;
    bool checkParent = true;
};

// Passes entities with a type of the mask; no mask passes every entity.
class TypeTriggerFilter : public TriggerFilter {
public:
    VANT_SELF_AWARE_TYPE(TypeTriggerFilter)
    bool Filter(World& world, Entity trigger, Entity tested) override;

    std::uint64_t type = 0;
};

// Files "TriggerFilter" and the four filters with their fields. Queued at static initialisation.
void RegisterTriggerFilterTypes(TypeRegistry& registry);

} // namespace Vant
