#pragma once

#include <cstdint>

namespace Vant {
class GameStreamingSystem;
class LuaSystem;
class ObjectiveSystem;
class PhysicsSystem;
class TerrainGridSystem;
class World;
} // namespace Vant

namespace Marrowlance {

class BuildingSystem;
class CampaignState;
class TornadoSystem;

// The systems and data the gameplay world's script services are made with; null where the world
// has none yet.
struct GameplayServiceCollaborators {
    std::uint64_t seed = 0;
    TornadoSystem* tornadoes = nullptr;
    Vant::ObjectiveSystem* objectives = nullptr;
    Vant::GameStreamingSystem* streaming = nullptr;
    BuildingSystem* buildings = nullptr;
    Vant::TerrainGridSystem* terrainGrid = nullptr;
    Vant::PhysicsSystem* physics = nullptr;
    CampaignState* campaign = nullptr;
};

// The engine's entity, sound and find services leave the Lua system, then the game's services join
// it in their fixed order. A service whose type is already filed keeps the one there.
void RegisterServices(Vant::LuaSystem& lua, const GameplayServiceCollaborators& with);

// The same for a world: its Lua system and the collaborators are looked up in it. A world whose Lua
// system is not a script host yet (a stand-in) gets no services. Returns whether they were registered.
bool RegisterServices(Vant::World& world, std::uint64_t seed, CampaignState* campaign);

} // namespace Marrowlance
