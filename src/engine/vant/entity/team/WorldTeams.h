#pragma once

#include "engine/vant/entity/team/TeamId.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class EntityCommandBuffer;
class TeamManager;
class World;

// The world's own team manager (a world-wide object filed under "TeamManager"), or null.
TeamManager* GetTeamManager(World& world);
// Gives the world a copy of the default manager unless it has a manager; true when it was copied.
// The copy is independent: later changes to either are not seen by the other.
bool CopyDefaultTeamManager(World& world);
// The world manager's answers; -1 and no bits when the world has no manager.
TeamId GetTeamId(World& world, UtfStringView name);
TeamMask GetTeamMask(World& world, UtfStringView names);

// The entity's own team when it has a TeamComponent (-1 included); otherwise that of its nearest
// ancestor with one; -1 when there is none.
TeamId GetEntityTeam(World& world, Entity e);
// The source's team onto the target: at once when the target has a TeamComponent, otherwise by an
// add command in the buffer. Nothing when the source has no team.
void CopyTeam(World& world, EntityCommandBuffer& buffer, Entity target, Entity source);
// The same without a buffer: a missing TeamComponent is added at once, its created observers told
// while it holds -1, then the team is stored. Nothing for a dead target.
void CopyTeamImmediate(World& world, Entity target, Entity source);

// Managers for TeamComponent, TeamInheritanceComponent, EnemyTeamComponent and WreckTeamComponent,
// each made only when the world lacks it.
void RegisterTeamComponents(World& world);

} // namespace Vant
