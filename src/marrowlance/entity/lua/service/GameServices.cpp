#include "marrowlance/entity/lua/service/EntityService.h"

#include "engine/vant/entity/WorldSystems.h"
#include "gameplay/vant/entity/timeofday/TimeOfDaySystem.h"
#include "marrowlance/entity/lamp/LampSystem.h"
#include "marrowlance/entity/lua/service/AcidRainService.h"
#include "marrowlance/entity/lua/service/BuildingService.h"
#include "marrowlance/entity/lua/service/CampaignService.h"
#include "marrowlance/entity/lua/service/DifficultyService.h"
#include "marrowlance/entity/lua/service/EarthquakeService.h"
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

namespace Marrowlance {

EntityService::EntityService() = default;

EntityService::~EntityService() = default;

SoundService::SoundService() = default;

SoundService::~SoundService() = default;

FindService::FindService(std::uint64_t seed) { m_random.SetSeed(seed); }

FindService::~FindService() = default;

MissionService::MissionService() = default;

MissionService::~MissionService() = default;

TornadoService::TornadoService(TornadoSystem* tornadoes, std::uint64_t seed) : m_tornadoes(tornadoes), m_seed(seed) {}

TornadoService::~TornadoService() = default;

AcidRainService::AcidRainService() = default;

AcidRainService::~AcidRainService() = default;

EarthquakeService::EarthquakeService() = default;

EarthquakeService::~EarthquakeService() = default;

ResourceService::ResourceService() = default;

ResourceService::~ResourceService() = default;

HealthService::HealthService() = default;

HealthService::~HealthService() = default;

DifficultyService::DifficultyService() = default;

DifficultyService::~DifficultyService() = default;

PlayerService::PlayerService() = default;

PlayerService::~PlayerService() = default;

WeaponService::WeaponService() = default;

WeaponService::~WeaponService() = default;

GuiService::GuiService() = default;

GuiService::~GuiService() = default;

MarrowlanceGameStreamingService::MarrowlanceGameStreamingService(std::uint64_t seed) { m_random.SetSeed(seed); }

MarrowlanceGameStreamingService::~MarrowlanceGameStreamingService() = default;

MeteorService::MeteorService(std::uint64_t seed) { m_random.SetSeed(seed); }

MeteorService::~MeteorService() = default;

ItemService::ItemService() = default;

ItemService::~ItemService() = default;

BuildingService::BuildingService(BuildingSystem* buildings, Vant::TerrainGridSystem* terrain,
                                 Vant::PhysicsSystem* physics, std::uint64_t seed)
    : m_buildings(buildings), m_terrain(terrain), m_physics(physics), m_seed(seed) {}

BuildingService::~BuildingService() = default;

EnvironmentService::EnvironmentService() = default;

EnvironmentService::~EnvironmentService() = default;

void EnvironmentService::Init() { m_timeOfDay = m_world ? m_world->GetSystem<Vant::TimeOfDaySystem>() : nullptr; }

LampService::LampService() = default;

LampService::~LampService() = default;

void LampService::Init() { m_lamps = m_world ? m_world->GetSystem<LampSystem>() : nullptr; }

UnitService::UnitService(std::uint64_t seed) { m_random.SetSeed(seed); }

UnitService::~UnitService() = default;

UnitSpawnerService::UnitSpawnerService() = default;

UnitSpawnerService::~UnitSpawnerService() = default;

CampaignService::CampaignService(CampaignState* campaign) : m_campaign(campaign) {}

CampaignService::~CampaignService() = default;

} // namespace Marrowlance
