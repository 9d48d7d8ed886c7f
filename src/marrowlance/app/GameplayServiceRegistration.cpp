#include "marrowlance/app/GameplayServiceRegistration.h"

#include "engine/vant/entity/World.h"
#include "gameplay/vant/entity/lua/LuaSystem.h"
#include "gameplay/vant/entity/lua/LuaSystemAddService.h"
#include "gameplay/vant/entity/lua/service/CameraService.h"
#include "gameplay/vant/entity/lua/service/EntityService.h"
#include "gameplay/vant/entity/lua/service/FindService.h"
#include "gameplay/vant/entity/lua/service/GameStreamingService.h"
#include "gameplay/vant/entity/lua/service/SoundService.h"
#include "gameplay/vant/entity/objective/MoveService.h"
#include "gameplay/vant/entity/objective/ObjectiveService.h"
#include "gameplay/vant/entity/objective/ObjectiveSystem.h"
#include "marrowlance/entity/lua/service/AcidRainService.h"
#include "marrowlance/entity/lua/service/BuildingService.h"
#include "marrowlance/entity/lua/service/CampaignService.h"
#include "marrowlance/entity/lua/service/DifficultyService.h"
#include "marrowlance/entity/lua/service/EarthquakeService.h"
#include "marrowlance/entity/lua/service/EntityService.h"
#include "marrowlance/entity/lua/service/EnvironmentService.h"
#include "marrowlance/entity/lua/service/FindService.h"
#include "marrowlance/entity/lua/service/GuiService.h"
#include "marrowlance/entity/lua/service/HealthService.h"
#include "marrowlance/entity/lua/service/ItemService.h"
#include "marrowlance/entity/lua/service/LampService.h"
#include "marrowlance/entity/lua/service/MarrowlanceGameStreamingService.h"
#include "marrowlance/entity/lua/service/MeteorService.h"
#include "marrowlance/entity/lua/service/MissionService.h"
#include "marrowlance/entity/lua/service/PlayerService.h"
#include "marrowlance/entity/lua/service/ResourceService.h"
#include "marrowlance/entity/lua/service/SoundService.h"
#include "marrowlance/entity/lua/service/TornadoService.h"
#include "marrowlance/entity/lua/service/UnitService.h"
#include "marrowlance/entity/lua/service/UnitSpawnerService.h"
#include "marrowlance/entity/lua/service/WeaponService.h"
#include "marrowlance/entity/weather/TornadoSystem.h"
#include "vuz/vant/base/ProfilerScope.h"

namespace Marrowlance {

namespace {

template <class T> void RemoveEngineService(Vant::LuaSystem& lua) {
    if (const T* service = lua.GetService<T>())
        lua.RemoveService(*service);
}

// A system registered under the class's name may still be an empty stand-in: only the class itself
// is handed on.
template <class T> T* FindRealSystem(Vant::World& world, const char* name) {
    return dynamic_cast<T*>(world.GetSystem(Vant::MakeTypeHash(name)));
}

} // namespace

void RegisterServices(Vant::LuaSystem& lua, const GameplayServiceCollaborators& with) {
    Vant::ProfilerScope scope("RegisterServices");
    RemoveEngineService<Vant::EntityService>(lua);
    RemoveEngineService<Vant::SoundService>(lua);
    RemoveEngineService<Vant::FindService>(lua);
    lua.AddService<EntityService>();
    lua.AddService<SoundService>();
    lua.AddService<FindService>(with.seed);
    lua.AddService<MissionService>();
    lua.AddService<TornadoService>(with.tornadoes, with.seed);
    lua.AddService<AcidRainService>();
    lua.AddService<EarthquakeService>();
    lua.AddService<ResourceService>();
    lua.AddService<HealthService>();
    lua.AddService<DifficultyService>();
    lua.AddService<PlayerService>();
    lua.AddService<WeaponService>();
    lua.AddService<GuiService>();
    lua.AddService<Vant::ObjectiveService>(with.objectives);
    lua.AddService<Vant::GameStreamingService>(with.streaming);
    lua.AddService<MarrowlanceGameStreamingService>(with.seed);
    lua.AddService<MeteorService>(with.seed);
    lua.AddService<ItemService>();
    lua.AddService<BuildingService>(with.buildings, with.terrainGrid, with.physics, with.seed);
    lua.AddService<EnvironmentService>();
    lua.AddService<Vant::MoveService>();
    lua.AddService<Vant::CameraService>();
    lua.AddService<LampService>();
    lua.AddService<UnitService>(with.seed);
    lua.AddService<UnitSpawnerService>();
    lua.AddService<CampaignService>(with.campaign);
}

bool RegisterServices(Vant::World& world, std::uint64_t seed, CampaignState* campaign) {
    Vant::LuaSystem* lua = FindRealSystem<Vant::LuaSystem>(world, "LuaSystem");
    if (!lua || !lua->GetLuaState())
        return false;
    GameplayServiceCollaborators with;
    with.seed = seed;
    with.tornadoes = FindRealSystem<TornadoSystem>(world, "TornadoSystem");
    with.objectives = FindRealSystem<Vant::ObjectiveSystem>(world, "ObjectiveSystem");
    with.campaign = campaign;
    RegisterServices(*lua, with);
    return true;
}

} // namespace Marrowlance
