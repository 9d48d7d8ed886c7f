#include "marrowlance/app/GameplayGameServices.h"

#include <chrono>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/framework/FrameTimeTracker.h"
#include "engine/vant/app/input/MouseCursorManager.h"
#include "marrowlance/app/CampaignState.h"
#include "marrowlance/app/DifficultyDef.h"
#include "marrowlance/app/GameplayState.h"
#include "marrowlance/app/GameplayWorldSetup.h"
#include "vuz/vant/application/ApplicationAbstract.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/ProfilerScope.h"
#include "vuz/vant/config/ConfigValueText.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsResult.h"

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

template <class T> bool ReadMissionNumber(const Vant::PTree& block, const char* key, T& value, Vant::UtfString& error) {
    const Vant::PTree* child = block.FindChild(key);
    if (!child)
        return true;
    if (!Vant::ConfigValueText::FromText(child->GetValue(), value)) {
        error = Vant::UtfString("`") + key + "` is not a number: `" + child->GetValue() + "`";
        return false;
    }
    return true;
}

void LogOverlayLine(void*, std::int32_t, const char* format, float mean) {
    if (format && *format)
        LogGameServices(Vant::UtfString::Format(format, static_cast<double>(mean)));
}

} // namespace

bool ReadMissionMapSettings(Vant::UtfStringView text, Vant::UtfStringView source, MissionMapSettings& out,
                            Vant::UtfString& error) {
    Vant::PTree tree;
    Vant::ReadKvpText(text, source, tree);
    const Vant::PTree* block = tree.FindChild("MissionDef");
    if (!block) {
        error = "no `MissionDef` block";
        return false;
    }
    MissionMapSettings read;
    if (!ReadMissionNumber(*block, "map_generator_seed", read.seed, error) ||
        !ReadMissionNumber(*block, "map_size", read.mapSize, error))
        return false;
    if (read.mapSize < 0) {
        error = "`map_size` is negative";
        return false;
    }
    if (const Vant::PTree* script = block->FindChild("script"))
        read.script = script->GetValue();
    if (const Vant::PTree* logic = block->FindChild("logic"))
        read.logic = logic->GetValue();
    out = std::move(read);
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

GameGameplayServices::GameGameplayServices(Vant::Vfs& vfs) : m_vfs(vfs) {}

GameGameplayServices::~GameGameplayServices() = default;

bool GameGameplayServices::AcquireRenderView(GameplayState& state) {
    return state.GetRenderingState() || state.AcquireRenderingAccess();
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

bool GameGameplayServices::ReadMission(Vant::UtfStringView path, MissionMapSettings& out) {
    Vant::MemoryStream stream;
    if (!m_vfs.ReadSync(path, stream).Succeeded()) {
        LogGameServices("ERROR: specified mission file: `" + Vant::UtfString(path) + "` does NOT exist!");
        return false;
    }
    const Vant::UtfStringView text(reinterpret_cast<const char*>(stream.GetData()),
                                   static_cast<std::size_t>(stream.GetSize()));
    Vant::UtfString error;
    if (!ReadMissionMapSettings(text, path, out, error)) {
        LogGameServices("ERROR: mission file `" + Vant::UtfString(path) + "`: " + error);
        return false;
    }
    return true;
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
    // A mission that cannot be read builds no world: the state stays empty instead of ending the
    // process.
    MissionMapSettings mission;
    if (!ReadMission(entry->resource_name, mission))
        return;
    // The inventory world is a backdrop: without its mission it is still built, from seed 0.
    MissionMapSettings inventory;
    ReadMission(kInventoryMission, inventory);

    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::uint64_t seed = ChooseMapSeed(ReadOptionalSetting<std::uint64_t>("map_generator_seed"), mission.seed,
                                             static_cast<std::uint64_t>(now.count()));
    const DifficultyDef* difficulty = campaign->GetDifficultyDef();
    const std::int32_t size = ChooseMapSize(mission.mapSize, ReadOptionalSetting<std::int32_t>("map_generator_tiles"),
                                            difficulty ? difficulty->map_size : 0);
    if (IsApplicationQuitting())
        return;
    CreateWorlds(state, seed, size, inventory.seed);
    if (IsApplicationQuitting())
        return;
    LogGameServices(
        Vant::UtfString::Format("[MapGenerator]: generator seed: `%llu`", static_cast<unsigned long long>(seed)));
    LogGameServices(Vant::UtfString::Format("[MapGenerator]: map size: `%dx%d`", size, size));
    LogGameServices("[MapGenerator]: mission file: `" + entry->resource_name + "`");
    LogGameServices("[MapGenerator]: mission script: `" + mission.script + "`");
    LogGameServices("[MapGenerator]: mission logic: `" + mission.logic + "`");
    state.ForceWorldUpdate(0.01f);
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
