#include "marrowlance/app/GameplayGameServices.h"

#include <chrono>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/DifficultyDef.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/GameplayWorldSetup.h"
#include "marrowlance/entity/mission/MissionDef.h"
#include "marrowlance/map/MapGenerator.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/ConfigValueText.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Marrowlance {

namespace {

constexpr const char* kGameServicesLocation = "marrowlance/app/GameplayState";
constexpr const char* kInventoryMission = "missions/inventory.mission";

void LogGameServices(const Vant::UtfString& line) { Vant::Log(line.c_str(), kGameServicesLocation); }

bool IsApplicationQuitting() {
    const Vant::ApplicationAbstract* application = Vant::ApplicationAbstract::GetInstance();
    return application && application->IsQuitRequested();
}

// A setting of a subsystem that may not be in the game yet: 0 when it is not registered or unset.
template <class T> T ReadOptionalSetting(Vant::UtfStringView name) {
    T value{};
    if (const Vant::ConfigVariableBase* variable = Vant::ConfigVarRegistry::GetInstance()->Find(name))
        Vant::ConfigValueText::FromText(variable->GetValueString(), value);
    return value;
}

void LogOverlayLine(void*, std::int32_t, const char* format, float mean) {
    if (format && *format)
        LogGameServices(Vant::UtfString::Format(format, static_cast<double>(mean)));
}

} // namespace

bool CheckMapSize(std::int32_t size, Vant::UtfString& error) {
    if (size < 0) {
        error = Vant::UtfString::Format("the map size %d is negative", size);
        return false;
    }
    if (size > kMaxMapSizeTiles) {
        error = Vant::UtfString::Format("the map size %d is larger than %d", size, kMaxMapSizeTiles);
        return false;
    }
    return true;
}

std::uint64_t ChooseMapSeed(std::uint64_t configured, std::uint64_t mission, std::uint64_t now) {
    if (configured != 0)
        return configured;
    return mission != 0 ? mission : now;
}

std::int32_t ChooseMapSize(std::int32_t mission, std::int32_t configured, std::int32_t difficulty) {
    const std::int32_t size = mission != 0 ? mission : configured;
    return difficulty > 0 ? difficulty : size;
}

GameGameplayServices::GameGameplayServices(Vant::FrameworkEnvironment* environment) : m_environment(environment) {}

GameGameplayServices::~GameGameplayServices() = default;

Vant::ResourceManager* GameGameplayServices::GetResources() const {
    Vant::ResourceManager* own = m_environment ? m_environment->GetResourceManager() : nullptr;
    return own ? own : Vant::ResourceManager::GetInstance();
}

void GameGameplayServices::DispatchInputs() { Vant::Console::GetOrCreateInstance()->ProcessBindings(); }

std::int32_t GameGameplayServices::RegisterCursor(Vant::UtfStringView name, float scale) {
    return Vant::MouseCursorManager::GetInstance()->RegisterCursor(scale, name);
}

void GameGameplayServices::SetCurrentCursor(std::int32_t id) {
    if (id >= 0)
        Vant::MouseCursorManager::GetInstance()->ShowCursor(id);
}

void GameGameplayServices::ReleaseCursor(std::int32_t id) {
    if (id < 0)
        return;
    // Hidden first: an entry removed while shown would stay the current cursor.
    Vant::MouseCursorManager::GetInstance()->HideCursor(id);
    Vant::MouseCursorManager::GetInstance()->UnregisterCursor(id);
}

bool GameGameplayServices::AcquireRenderView(GameplayState& state) {
    return state.GetRenderingState() || state.AcquireRenderingAccess();
}

void GameGameplayServices::GenerateMap(GameplayState& state) {
    Vant::ProfilerScope scope("GenerateMap");
    if (IsApplicationQuitting())
        return;
    const CampaignState* campaign = state.GetCampaignState();
    const MapUrl* entry = campaign ? campaign->GetCurrentMission() : nullptr;
    if (!entry) {
        LogGameServices("ERROR: no map is generated: the campaign has no current mission");
        return;
    }
    // A mission that cannot be loaded builds no world: the state stays empty instead of ending the
    // process.
    Vant::ResourceManager* resources = GetResources();
    const Vant::SharedPtr<MissionDef> mission =
        resources ? resources->Load<MissionDef>(Vant::StringHash(entry->resource_name), true)
                  : Vant::SharedPtr<MissionDef>();
    if (!mission) {
        LogGameServices("ERROR: specified mission file: `" + entry->resource_name + "` does NOT exist!");
        return;
    }

    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::uint64_t seed = ChooseMapSeed(ReadOptionalSetting<std::uint64_t>("map_generator_seed"),
                                             mission->map_generator_seed, static_cast<std::uint64_t>(now.count()));
    const DifficultyDef* difficulty = campaign->GetDifficultyDef();
    const std::int32_t size = ChooseMapSize(mission->map_size, ReadOptionalSetting<std::int32_t>("map_generator_tiles"),
                                            difficulty ? difficulty->map_size : 0);
    Vant::UtfString error;
    if (!CheckMapSize(size, error)) {
        LogGameServices("ERROR: mission file `" + entry->resource_name + "`: " + error);
        return;
    }
    if (IsApplicationQuitting())
        return;
    // The inventory world is a backdrop: without its mission it is still built, from seed 0.
    const Vant::SharedPtr<MissionDef> inventory =
        resources->Load<MissionDef>(Vant::StringHash(kInventoryMission), true);
    // Both contexts start empty: no campaign data is put into the worlds yet.
    CreateWorlds(state, seed, size, mission, inventory, Vant::SingletonSet(), Vant::SingletonSet());
    if (IsApplicationQuitting())
        return;
    Vant::World* world = state.GetWorldSlot(0).world;
    MapGenerator* generator = world ? FindMapGenerator(*world) : nullptr;
    if (!generator)
        return;
    const MissionDef* generated = generator->GetMission();
    const std::int32_t mapSize = generator->GetMapSize();
    LogGameServices(Vant::UtfString::Format("[MapGenerator]: generator seed: `%llu`",
                                            static_cast<unsigned long long>(generator->GetSeed())));
    LogGameServices(Vant::UtfString::Format("[MapGenerator]: map size: `%dx%d`", mapSize, mapSize));
    LogGameServices("[MapGenerator]: mission file: `" + entry->resource_name + "`");
    LogGameServices("[MapGenerator]: mission script: `" + (generated ? generated->script : Vant::UtfString()) + "`");
    LogGameServices("[MapGenerator]: mission logic: `" + (generated ? generated->logic : Vant::UtfString()) + "`");
    state.ForceWorldUpdate(0.01f);
    // The layout is not generated yet: the generator only takes the world it generates.
    generator->SetWorld(world);
    {
        Vant::ProfilerScope initialize("InitializeWorld");
        state.ForceWorldUpdate(2.0f);
        state.ForceWorldUpdate(0.01f);
    }
}

void GameGameplayServices::SyncSlotGui(std::int32_t slot, Vant::World*, float) {
    // The GUI is synchronised once per update, and updates come far oftener than a reader wants
    // the lines: once a second of wall time.
    if (slot != 0)
        return;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (m_overlayLoggedAt >= 0 && now - m_overlayLoggedAt < 1000)
        return;
    m_overlayLoggedAt = now;
    Vant::FrameTimeTracker::GetInstance().VisitLines(&LogOverlayLine, nullptr);
}

} // namespace Marrowlance
