#pragma once

#include "engine/vant/entity/team/TeamId.h"

namespace Vant {

// An entity's team; -1 for none.
struct TeamComponent {
    TeamId team;
};

// Tags an entity that takes its team over from its nearest ancestor that has one.
struct TeamInheritanceComponent {};

// Opaque to the team code: only carried by the enemy and wreck team components.
struct SpatialNode {};

// A node pointer that a copy never carries: a copy is null, a move keeps the pointer. Copy
// assignment (a template applied to an entity that has the component) keeps the target's pointer.
struct TeamSpatialNodeLink {
    SpatialNode* node = nullptr;

    TeamSpatialNodeLink() = default;
    TeamSpatialNodeLink(const TeamSpatialNodeLink&) noexcept {}
    TeamSpatialNodeLink(TeamSpatialNodeLink&& other) noexcept : node(other.node) {}
    TeamSpatialNodeLink& operator=(const TeamSpatialNodeLink&) noexcept { return *this; }
    TeamSpatialNodeLink& operator=(TeamSpatialNodeLink&& other) noexcept {
        node = other.node;
        return *this;
    }
};

struct EnemyTeamComponent : TeamSpatialNodeLink {};
struct WreckTeamComponent : TeamSpatialNodeLink {};

} // namespace Vant
