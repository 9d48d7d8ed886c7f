#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "gameplay/vant/entity/tests/RecordTestSupport.h"
#include "marrowlance/entity/buildmode/DisplayRadiusComponent.h"
#include "marrowlance/entity/crafting/ResourceManufactureHolderComponent.h"
#include "marrowlance/entity/discoverable/BiomeModificatorComponent.h"
#include "marrowlance/entity/discoverable/InteractiveResourceComponent.h"
#include "marrowlance/entity/discoverable/TreasureComponent.h"
#include "marrowlance/entity/inventory/ItemStatComponent.h"
#include "marrowlance/entity/loot/LootComponent.h"
#include "marrowlance/entity/loot/LootSystemComponent.h"
#include "marrowlance/entity/mission/MissionSystemComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"
#include "marrowlance/entity/terrain/TerrainAffectedComponent.h"
#include "marrowlance/entity/turret/ChargeTargetCheckerComponent.h"
#include "marrowlance/entity/turret/ChargeTargetFinderComponent.h"
#include "marrowlance/entity/turret/CheckTargetDistanceComponent.h"
#include "marrowlance/entity/turret/DashTargetFinderComponent.h"
#include "marrowlance/entity/turret/PlayerTargetFinderComponent.h"
#include "marrowlance/entity/turret/RotateTargetCheckerComponent.h"
#include "marrowlance/entity/turret/TargetFinderComponent.h"
#include "marrowlance/entity/turret/TurretComponent.h"
#include "marrowlance/entity/turret/TypeTargetFinderComponent.h"
#include "marrowlance/entity/units/AttackTargetComponent.h"
#include "marrowlance/entity/units/EggComponent.h"
#include "marrowlance/entity/units/MovementModificatorComponent.h"
#include "marrowlance/entity/units/NeutralUnitComponent.h"
#include "marrowlance/entity/units/SwarmUnitControllerComponent.h"
#include "marrowlance/entity/weapon/AreaDamageComponent.h"
#include "marrowlance/entity/weapon/ArtilleryAmmoComponent.h"
#include "marrowlance/entity/weapon/BeamWeaponComponent.h"
#include "marrowlance/entity/weapon/BurstWeaponComponent.h"
#include "marrowlance/entity/weapon/DamageTriggerComponent.h"
#include "marrowlance/entity/weapon/FlameBeamComponent.h"
#include "marrowlance/entity/weapon/InstantAmmoComponent.h"
#include "marrowlance/entity/weapon/LaserBeamComponent.h"
#include "marrowlance/entity/weapon/ProjectileAmmoComponent.h"
#include "marrowlance/entity/weapon/ShockWaveDamageComponent.h"
#include "marrowlance/entity/weapon/WeaponStatComponent.h"
#include "marrowlance/entity/weather/WorldEffectComponent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/script/LogicTime.h"

namespace GameComponentRecordsTest {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

using RecordTestSupport::CountingCore;
using RecordTestSupport::Poisoned;

// True when the elements sit inside the record itself (a small vector's inline storage).
template <class Record> bool IsInside(const Record& record, const void* data) {
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    const auto* at = static_cast<const unsigned char*>(data);
    return at >= begin && at < begin + sizeof(Record);
}

// Assigns a record to itself through a reference, as a generic caller would.
template <class T> void AssignToSelf(T& record) {
    const T& same = record;
    record = same;
}

// The logic clock is process-wide: each case puts back what it found.
class GameComponentLogicClock : public ::testing::Test {
protected:
    void TearDown() override { Vant::SetLogicTime(m_saved); }
    std::uint64_t m_saved = Vant::GetLogicTime();
};

// ---------------------------------------------------------------------------------------------
// Defaults: every field has a defined value after construction.

TEST(GameComponentRecords, DamageCarriersStartFromTheDamagePatternDefaults) {
    const Poisoned<Marrowlance::DamagePattern> pattern;
    EXPECT_TRUE(pattern->Damages.empty());
    EXPECT_TRUE(pattern->TimeDamages.empty());
    EXPECT_EQ(pattern->Damages.get_allocator().GetCore(), Vant::GetAllocatorCore());
    EXPECT_EQ(pattern->damage_additional_type.GetHash(), 0u);
    EXPECT_EQ(pattern->damage_stun_chance, 0.0f);
    EXPECT_EQ(pattern->damage_critical_chance, 0.0f);
    EXPECT_EQ(pattern->damage_critical_factor, 100.0f);
    EXPECT_TRUE(pattern->area_damage_target.type_vec.empty());
    EXPECT_TRUE(pattern->area_damage_target.type_map.empty());
    EXPECT_EQ(pattern->area_damage_radius, 0.0f);
    EXPECT_EQ(pattern->area_damage_type, 2);
    EXPECT_EQ(pattern->time_damage_interval, 1.0f);

    // Every carrier begins with the same part.
    const Poisoned<Marrowlance::LaserBeamComponent> laser;
    EXPECT_EQ(laser->damage_critical_factor, 100.0f);
    EXPECT_EQ(laser->area_damage_type, 2);
    const Poisoned<Marrowlance::ShockWaveDamageComponent> shock;
    EXPECT_EQ(shock->time_damage_interval, 1.0f);
}

TEST(GameComponentRecords, DefaultsOfTheDamageCarriers) {
    {
        const Poisoned<Marrowlance::AreaDamageComponent> c;
        EXPECT_TRUE(c->excluded_ents.empty());
        EXPECT_EQ(c->area_timer.timePassed, 0.0f);
        EXPECT_EQ(c->area_timer.timeLimit, 0.0f);
        EXPECT_EQ(c->update_timer.timeLimit, 0.2f);
        EXPECT_EQ(c->owner_ent.GetHandle(), kNone);
        EXPECT_EQ(c->creator_ent.GetHandle(), kNone);
        EXPECT_EQ(c->damage_factor, 1.0f);
        EXPECT_FALSE(c->global);
        EXPECT_FALSE(c->infinite);
    }
    {
        const Poisoned<Marrowlance::ArtilleryAmmoComponent> c;
        EXPECT_EQ(c->power, 0u);
        EXPECT_EQ(c->radius, 0.0f);
        EXPECT_EQ(c->last_position.x, 0.0f);
        EXPECT_EQ(c->owner, kNone);
        EXPECT_EQ(c->creator, kNone);
        EXPECT_EQ(c->collision_2d, 0u);
        EXPECT_FALSE(c->manual_remove);
        EXPECT_EQ(c->friendly_fire, 0);
    }
    {
        const Poisoned<Marrowlance::FlameBeamComponent> c;
        EXPECT_EQ(c->owner, kNone);
        EXPECT_EQ(c->diameter, 1.0f);
        EXPECT_EQ(c->particle_velocity_scale, -1.0f);
        EXPECT_EQ(c->particle_reference_range, -1.0f);
        EXPECT_EQ(c->burning_chance_override, 1.0f);
        EXPECT_EQ(c->range, 0.0f);
    }
    {
        const Poisoned<Marrowlance::InstantAmmoComponent> c;
        EXPECT_EQ(c->max_hits, 1u);
        EXPECT_EQ(c->dissipation_count, 1.0f);
        EXPECT_EQ(c->mesh_reference_range, -1.0f);
        EXPECT_EQ(c->owner, kNone);
        EXPECT_EQ(c->range, 0.0f);
    }
    {
        const Poisoned<Marrowlance::LaserBeamComponent> c;
        EXPECT_TRUE(c->beam_hit_requests.empty());
        EXPECT_TRUE(c->damage_factor_exclude.type_vec.empty());
        EXPECT_EQ(c->non_blocking_type, 0u);
        EXPECT_EQ(c->last_target, kNone);
        EXPECT_EQ(c->current_target, kNone);
        EXPECT_EQ(c->max_hits, 1u);
        EXPECT_EQ(c->diameter, 1.0f);
        EXPECT_EQ(c->damage_factor_max, 1.0f);
        EXPECT_EQ(c->damage_max_beam_scale, 1.0f);
        EXPECT_EQ(c->damage_max_beam_glow, 1.0f);
        EXPECT_EQ(c->damage_factor_increase, 0.0f);
        EXPECT_FALSE(c->skip_update);
    }
    {
        const Poisoned<Marrowlance::ProjectileAmmoComponent> c;
        EXPECT_TRUE(c->dissipation_set.empty());
        EXPECT_EQ(c->target.GetHandle(), kNone);
        EXPECT_EQ(c->cluster_count, 0u);
        EXPECT_EQ(c->cluster_enemy_spread, 120.0f);
        EXPECT_EQ(c->cluster_world_spread, 30.0f);
        EXPECT_EQ(c->dissipation_count, 1.0f);
        EXPECT_EQ(c->diameter, 0.0f);
    }
    {
        const Poisoned<Marrowlance::ShockWaveDamageComponent> c;
        EXPECT_EQ(c->owner_ent.GetHandle(), kNone);
        EXPECT_EQ(c->damage_factor, 1.0f);
        EXPECT_EQ(c->tail, 0.0f);
        EXPECT_EQ(c->head, 0.0f);
    }
}

TEST(GameComponentRecords, DefaultsOfTheWeaponsAndUnits) {
    {
        const Poisoned<Marrowlance::WeaponStatComponent> c;
        EXPECT_EQ(c->ammo_storage, nullptr);
        EXPECT_EQ(c->damage_stat.damage_critical_factor, 100.0f);
        EXPECT_EQ(c->damage_stat.damage_splash, 0.0f);
        EXPECT_EQ(c->ammo_stat.ammo_speed, 0.0f);
        EXPECT_EQ(c->fire_stat.fire_rate, 1.0f);
        EXPECT_EQ(c->fire_stat.fire_columns, 1.0f);
        EXPECT_EQ(c->fire_stat.fire_rows, 1.0f);
        EXPECT_EQ(c->beam_stat.beam_range, 0.0f);
        EXPECT_EQ(c->ammo_cost, 0.0f);
        EXPECT_EQ(c->weapon_scale, 1.0f);
    }
    {
        const Poisoned<Marrowlance::BurstWeaponComponent> c;
        EXPECT_EQ(c->emissive_base_factor, 1.0f);
        EXPECT_EQ(c->emissive_time, 0.0f);
        EXPECT_EQ(c->submesh_idx, 0u);
        EXPECT_TRUE(c->fire_requests.empty());
        EXPECT_EQ(c->fire_requests.capacity(), 4u);
        EXPECT_EQ(c->WeaponMuzzles.capacity(), 1u);
        EXPECT_EQ(c->last_snaped_ent.GetHandle(), kNone);
        EXPECT_EQ(c->muzzles_per_fire, 1u);
        EXPECT_TRUE(c->plain_auto_aim);
        EXPECT_TRUE(c->last_can_fire);
        EXPECT_FALSE(c->check_target_visibility);
        EXPECT_EQ(c->pending_state, 0);
    }
    {
        const Poisoned<Marrowlance::BeamWeaponComponent> c;
        EXPECT_EQ(c->emissive_base_factor, 1.0f);
        EXPECT_EQ(c->WeaponMuzzles.capacity(), 1u);
        EXPECT_TRUE(c->children_entities.empty());
        EXPECT_TRUE(c->plain_auto_aim);
        EXPECT_TRUE(c->last_can_fire);
        EXPECT_EQ(c->cooldown_time, 0.0f);
    }
    {
        const Poisoned<Marrowlance::AttackTargetComponent> c;
        EXPECT_TRUE(c->tag.empty());
        EXPECT_TRUE(c->attack_name_vec.empty());
        EXPECT_EQ(c->db_attack_entry, "is_attacking");
        EXPECT_FALSE(c->is_attacking);
        EXPECT_TRUE(c->is_loop);
        EXPECT_FALSE(c->is_finished);
    }
    {
        // Saves hold the controller's state, so it must not depend on what the memory held before.
        const Poisoned<Marrowlance::SwarmUnitControllerComponent> c;
        EXPECT_EQ(c->max_spawn, 0u);
        EXPECT_EQ(c->state, 0);
        EXPECT_EQ(c->spawn_time, 1.0f);
        EXPECT_FALSE(c->spawn_disabled);
        EXPECT_EQ(c->spawn_timer.timeLimit, 0.0f);
        EXPECT_TRUE(c->swarm.empty());
    }
    {
        const Poisoned<Marrowlance::MovementModificatorComponent> c;
        EXPECT_EQ(c->target.GetHandle(), kNone);
        EXPECT_EQ(c->max_speed, 1.0f);
        EXPECT_EQ(c->acceleration, 1.0f);
        EXPECT_EQ(c->deacceleration, 1.0f);
    }
    {
        const Poisoned<Marrowlance::TypeTargetFinderComponent> c;
        EXPECT_EQ(c->timer.timePassed, 0.0f);
        EXPECT_EQ(c->timer.timeLimit, 1.0f);
        EXPECT_EQ(c->in_radius, 10.0f);
        EXPECT_EQ(c->target_type, 0u);
        const Poisoned<Marrowlance::PlayerTargetFinderComponent> p;
        EXPECT_EQ(p->timer.timeLimit, 1.0f);
        EXPECT_EQ(p->in_radius, 10.0f);
    }
}

// Blueprints set only the fields they name: the rest must come out as the data expects.
TEST(GameComponentRecords, DefaultsOfTheCreatureAndLootRecords) {
    {
        const Poisoned<Marrowlance::EggComponent> c;
        EXPECT_FALSE(c->freeze_hatch);
        EXPECT_EQ(c->time_to_hatch, 5.0f);
        EXPECT_EQ(c->hatch_timer, 5.0f);
        EXPECT_EQ(c->spawner_entity.GetHandle(), kNone);
        EXPECT_EQ(c->unit_state_spawn, Vant::IdString("state_aggressive"));
        EXPECT_EQ(c->blueprint, Vant::IdString());
    }
    {
        const Poisoned<Marrowlance::NeutralUnitComponent> c;
        EXPECT_EQ(c->current_life_time_out_of_screen, 10.0f);
        EXPECT_EQ(c->life_time_out_of_screen, 10.0f);
    }
    {
        const Poisoned<Marrowlance::LootComponent> c;
        EXPECT_EQ(c->bp, Vant::IdString());
        EXPECT_EQ(c->loot_container_override, 4u) << "no override";
        EXPECT_EQ(c->explosion_min_power, 3000.0f);
        EXPECT_EQ(c->explosion_max_power, 7000.0f);
    }
    {
        const Poisoned<Marrowlance::DisplayRadiusComponent> c;
        EXPECT_EQ(c->min_radius, 0.0f);
        EXPECT_EQ(c->max_radius, 0.0f);
        EXPECT_EQ(c->max_radius_ent.GetHandle(), kNone);
        EXPECT_EQ(c->min_radius_ent.GetHandle(), kNone);
        EXPECT_EQ(c->mode, 0u);
    }
    {
        const Poisoned<Marrowlance::InteractiveResourceComponent> c;
        EXPECT_EQ(c->slot, Vant::IdString());
    }
    {
        const Poisoned<Marrowlance::ResourceManufactureHolderComponent> c;
        EXPECT_TRUE(c->resource.IsEmpty());
        EXPECT_EQ(c->resource.Get(), nullptr);
        EXPECT_FALSE(c->checked);
    }
    {
        const Poisoned<Marrowlance::MissionSystemComponent> c;
        EXPECT_TRUE(c->mission_rules.empty());
        EXPECT_TRUE(c->mission_flows.empty());
        EXPECT_TRUE(c->mission_pending_flows.empty());
        EXPECT_FALSE(c->mission_script.HasScript());
        EXPECT_EQ(c->mission_script.GetParameters().GetCount(), 0u);
    }
    {
        const Poisoned<Marrowlance::ItemStatComponent> c;
        EXPECT_TRUE(c->stats.empty());
        const Poisoned<Marrowlance::ItemStat> stat;
        EXPECT_FALSE(stat->percent);
        EXPECT_TRUE(stat->name.empty());
    }
}

// A script node runs only with a script name: neither 0 nor the hash of the empty text. Archives
// write a node held through its base under its own class.
TEST(GameComponentRecords, ScriptNodesRunOnlyWithANameAndReportTheirOwnClass) {
    struct ScriptCase {
        Vant::StringHash script;
        bool runs;
    };
    const ScriptCase cases[] = {
        {Vant::StringHash(), false},
        {Vant::StringHash(""), false},
        {Vant::StringHash("lua/mission/sandbox.lua"), true},
    };
    for (const ScriptCase& c : cases) {
        const Vant::LuaBehaviourNode node(c.script, Vant::Database());
        EXPECT_EQ(node.HasScript(), c.runs) << c.script.GetHash();
        const Vant::LuaBehaviourNode copy(node);
        EXPECT_EQ(copy.GetScript(), c.script);
    }

    const Marrowlance::MissionScript script;
    const Vant::BehaviourNode& asNode = script;
    EXPECT_STREQ(asNode.GetTypeName(), "MissionScript");
    EXPECT_EQ(Vant::ToUint(asNode.GetTypeHash()), 0x4E1F5336u);
}

// The checkers look every 0.2 s unless told otherwise; the finders once a second.
TEST(GameComponentRecords, DefaultsOfTheTargetFindersAndCheckers) {
    {
        const Poisoned<Marrowlance::ChargeTargetCheckerComponent> c;
        EXPECT_EQ(c->timer.timePassed, 0.0f);
        EXPECT_EQ(c->timer.timeLimit, 0.2f);
        EXPECT_EQ(c->angle, 0.0f);
        const Poisoned<Marrowlance::RotateTargetCheckerComponent> r;
        EXPECT_EQ(r->timer.timePassed, 0.0f);
        EXPECT_EQ(r->refresh_rate, 0.2f);
        EXPECT_EQ(r->angle, 0.0f);
    }
    {
        const Poisoned<Marrowlance::CheckTargetDistanceComponent> c;
        EXPECT_EQ(c->timer.timePassed, 0.0f);
        EXPECT_EQ(c->timer.timeLimit, 1.0f);
        EXPECT_EQ(c->angle, 0.0f);
    }
    {
        const Poisoned<Marrowlance::ChargeTargetFinderComponent> c;
        EXPECT_EQ(c->timer.timePassed, 0.0f);
        EXPECT_EQ(c->ignore_type_mask, 0u);
        EXPECT_EQ(c->min_distance, 0.0f);
        EXPECT_EQ(c->max_distance, 0.0f);
        const Poisoned<Marrowlance::DashTargetFinderComponent> d;
        EXPECT_EQ(d->ignore_type_mask, 0u);
        EXPECT_EQ(d->available_space_behind_target, 0.0f);
    }
    {
        const Poisoned<Marrowlance::TargetFinderComponent> c;
        EXPECT_TRUE(c->target_finder_request_vec.empty());
        EXPECT_TRUE(IsInside(*c, c->target_finder_request_vec.data())) << "one request fits inside";
        const Poisoned<Marrowlance::TargetFinderRequest> r;
        EXPECT_EQ(r->tag, Vant::IdString("move"));
        EXPECT_EQ(r->timer.timePassed, 0.0f);
        EXPECT_EQ(r->timer.timeLimit, 1.0f);
        EXPECT_FALSE(r->execute_once);
        EXPECT_EQ(r->finder.get(), nullptr);
    }
}

TEST(GameComponentRecords, DefaultsOfTheWorldRecords) {
    {
        const Poisoned<Marrowlance::WorldEffectComponent> c;
        EXPECT_EQ(c->damage_per_sec, 1.0f);
        // The hash of the empty name.
        EXPECT_EQ(c->damage_type.GetHash(), 0x811C9DC5u);
        EXPECT_EQ(c->time_of_day.GetHash(), 0u);
        EXPECT_EQ(c->weather_effect.GetHandle(), kNone);
        EXPECT_EQ(c->effect_intesity_distance, 50.0f);
        EXPECT_EQ(c->max_health_percentage_damage_threshold, 50.0f);
        EXPECT_EQ(c->kill_threshold, -1.0f);
        EXPECT_EQ(c->life_time, -1.0f);
        EXPECT_EQ(c->local_effects_random_offset, 10.0f);
        EXPECT_EQ(c->minimum_distance_per_local_effect, 10.0f);
        EXPECT_FALSE(c->scale_damage_with_distance);
    }
    {
        const Poisoned<Marrowlance::TerrainAffectedComponent> c;
        EXPECT_TRUE(c->terrain.empty());
        EXPECT_TRUE(c->origin_mode);
        EXPECT_FALSE(c->map_interference);
        EXPECT_FALSE(c->footstep_effect);
    }
    {
        const Poisoned<Marrowlance::TamskPointComponent> c;
        EXPECT_EQ(c->use_count, -1);
        EXPECT_TRUE(c->active);
    }
    {
        const Poisoned<Marrowlance::TreasureComponent> c;
        EXPECT_EQ(c->lvl, 1);
        EXPECT_FALSE(c->is_discovered);
        EXPECT_FALSE(c->auto_reveal);
    }
    {
        const Poisoned<Marrowlance::BiomeModificatorComponent> c;
        EXPECT_EQ(c->wind_power, 1.0f);
        EXPECT_EQ(c->solar_power, 1.0f);
        EXPECT_EQ(c->geothermal_power, 1.0f);
    }
}

TEST_F(GameComponentLogicClock, WeaponTimersHaveRunOutAndBiomeModificationsLastTwentySeconds) {
    Vant::SetLogicTime(7'000'000);
    const Marrowlance::BeamWeaponComponent beam;
    EXPECT_EQ(beam.cooldown_timer.start, 7'000'000);
    EXPECT_EQ(beam.cooldown_timer.limit, 7'000'000);
    const Marrowlance::BurstWeaponComponent burst;
    EXPECT_EQ(burst.reload_timer.start, 7'000'000);
    EXPECT_EQ(burst.reload_timer.limit, 7'000'000);
    const Marrowlance::BiomeModificatorComponent biome;
    EXPECT_EQ(biome.timer.start, 7'000'000);
    EXPECT_EQ(biome.timer.limit, 27'000'000);

    // A copy keeps the stamps of its source, not the clock's.
    Vant::SetLogicTime(9'000'000);
    const Marrowlance::BurstWeaponComponent copy(burst);
    EXPECT_EQ(copy.reload_timer.limit, 7'000'000);
    Marrowlance::BiomeModificatorComponent assigned;
    EXPECT_EQ(assigned.timer.limit, 29'000'000);
    assigned = biome;
    EXPECT_EQ(assigned.timer.limit, 27'000'000);
}

// ---------------------------------------------------------------------------------------------
// Copies.

TEST(GameComponentRecords, SelfAssignmentLeavesEveryContainerInPlace) {
    Marrowlance::AttackTargetComponent attack;
    attack.tag = "a tag longer than fifteen bytes";
    attack.attack_name_vec.emplace_back("bite");
    attack.attack_name_vec.emplace_back("a name longer than fifteen bytes");
    const char* tagBuffer = attack.tag.data();
    const Vant::UtfString* names = attack.attack_name_vec.data();
    const char* nameBuffer = names[1].data();
    AssignToSelf(attack);
    EXPECT_EQ(attack.tag.data(), tagBuffer);
    EXPECT_EQ(attack.tag, "a tag longer than fifteen bytes");
    EXPECT_EQ(attack.attack_name_vec.data(), names);
    EXPECT_EQ(attack.attack_name_vec[1].data(), nameBuffer);
    EXPECT_EQ(attack.attack_name_vec[1], "a name longer than fifteen bytes");

    Marrowlance::LaserBeamComponent laser;
    laser.Damages.push_back({Vant::IdString(7u), 3.0f});
    laser.area_damage_target.type_vec.push_back(4);
    laser.area_damage_target.type_map[4] = 9;
    laser.beam_hit_requests.push_back({2.0f, Vant::IdString(5u), true});
    const void* damages = laser.Damages.data();
    const void* types = laser.area_damage_target.type_vec.data();
    const void* requests = laser.beam_hit_requests.data();
    AssignToSelf(laser);
    EXPECT_EQ(laser.Damages.data(), damages);
    EXPECT_EQ(laser.area_damage_target.type_vec.data(), types);
    EXPECT_EQ(laser.beam_hit_requests.data(), requests);
    ASSERT_EQ(laser.Damages.size(), 1u);
    EXPECT_EQ(laser.Damages[0].value, 3.0f);
    EXPECT_EQ(laser.area_damage_target.type_map.at(4), 9u);
}

TEST(GameComponentRecords, CopiesBindToTheSourcesAllocatorAndAssignmentsKeepTheirOwn) {
    CountingCore core;
    {
        Marrowlance::AttackTargetComponent source;
        source.tag = Vant::UtfString(&core);
        source.tag = "a tag longer than fifteen bytes";
        source.attack_name_vec = Vant::Vector<Vant::UtfString>(Vant::StlAllocatorProxy<Vant::UtfString>(&core));
        source.attack_name_vec.emplace_back("bite");
        Marrowlance::LaserBeamComponent laser;
        laser.Damages = Vant::Vector<Marrowlance::Damage>(Vant::StlAllocatorProxy<Marrowlance::Damage>(&core));
        laser.Damages.push_back({Vant::IdString(1u), 2.0f});

        const Marrowlance::AttackTargetComponent copy(source);
        EXPECT_EQ(copy.tag.GetAllocator(), &core);
        EXPECT_EQ(copy.attack_name_vec.get_allocator().GetCore(), &core);
        EXPECT_EQ(copy.tag, source.tag);
        const Marrowlance::LaserBeamComponent laserCopy(laser);
        EXPECT_EQ(laserCopy.Damages.get_allocator().GetCore(), &core);
        ASSERT_EQ(laserCopy.Damages.size(), 1u);
        EXPECT_EQ(laserCopy.Damages[0].value, 2.0f);

        Marrowlance::AttackTargetComponent assigned;
        assigned = source;
        EXPECT_EQ(assigned.tag.GetAllocator(), Vant::GetAllocatorCore());
        EXPECT_EQ(assigned.attack_name_vec.get_allocator().GetCore(), Vant::GetAllocatorCore());
        ASSERT_EQ(assigned.attack_name_vec.size(), 1u);
        EXPECT_EQ(assigned.attack_name_vec[0], "bite");
        EXPECT_EQ(assigned.db_attack_entry, "is_attacking");
        Marrowlance::LaserBeamComponent laserAssigned;
        laserAssigned = laser;
        EXPECT_EQ(laserAssigned.Damages.get_allocator().GetCore(), Vant::GetAllocatorCore());
        EXPECT_EQ(laserAssigned.Damages.size(), 1u);
    }
    // Source and copies gave their buffers back to the core they were bound to.
    EXPECT_GT(core.m_frees, 0);
}

// Machines cannot be assigned, so the record's assignment copies them whole; either way every machine
// keeps its owner and the source keeps its own.
TEST(GameComponentRecords, TeleportMachinesAreCopiedWholeOnCopyAndAssignment) {
    {
        Marrowlance::TamskPointSystemDataComponent source;
        source.state_machines.emplace_back(nullptr, Vant::Entity(7u));
        source.state_machines.emplace_back(nullptr, Vant::Entity(9u));
        source.to_finish.push_back(Vant::Entity(7u));

        const Marrowlance::TamskPointSystemDataComponent copy(source);
        ASSERT_EQ(copy.state_machines.size(), 2u);
        EXPECT_EQ(copy.state_machines[1].GetOwner(), Vant::Entity(9u));
        EXPECT_NE(&copy.state_machines[0], &source.state_machines[0]);

        Marrowlance::TamskPointSystemDataComponent assigned;
        assigned.state_machines.emplace_back(nullptr, Vant::Entity(1u));
        assigned = source;
        ASSERT_EQ(assigned.state_machines.size(), 2u);
        EXPECT_EQ(assigned.state_machines[0].GetOwner(), Vant::Entity(7u));
        EXPECT_EQ(assigned.state_machines[1].GetOwner(), Vant::Entity(9u));
        EXPECT_EQ(assigned.to_finish, source.to_finish);

        const auto* before = assigned.state_machines.data();
        const auto& same = assigned;
        assigned = same;
        EXPECT_EQ(assigned.state_machines.data(), before);
        EXPECT_EQ(source.state_machines.size(), 2u);
    }
}

TEST(GameComponentRecords, SmallVectorsStayInsideTheRecordUpToTheirInlineCounts) {
    Marrowlance::BurstWeaponComponent burst;
    for (int i = 0; i < 4; ++i)
        burst.fire_requests.push_back({Vant::Math::Transform(), static_cast<float>(i)});
    const Marrowlance::BurstWeaponComponent four(burst);
    EXPECT_TRUE(IsInside(four, four.fire_requests.data()));
    EXPECT_EQ(four.fire_requests.size(), 4u);
    EXPECT_EQ(four.fire_requests[3].delay, 3.0f);

    burst.fire_requests.push_back({Vant::Math::Transform(), 4.0f});
    const Marrowlance::BurstWeaponComponent five(burst);
    EXPECT_FALSE(IsInside(five, five.fire_requests.data())) << "the fifth request takes a buffer";
    EXPECT_EQ(five.fire_requests[4].delay, 4.0f);

    Marrowlance::TurretComponent turret;
    for (int i = 0; i < 5; ++i)
        turret.flamer_data.target.push_back(Vant::Math::Vector3{static_cast<float>(i), 0.0f, 0.0f});
    const Marrowlance::TurretComponent turretCopy(turret);
    EXPECT_TRUE(IsInside(turretCopy, turretCopy.flamer_data.target.data()));
    EXPECT_EQ(turretCopy.flamer_data.target[4].x, 4.0f);
}

TEST(GameComponentRecords, AssignmentSharesHandlesAndReleasesTheOldOnes) {
    // The shapes are opaque here: handles that share a count stand in for them.
    const auto first = std::make_shared<int>(1);
    const auto second = std::make_shared<int>(2);
    const auto handle = [](const std::shared_ptr<int>& owner) {
        return Vant::SharedPtr<Vant::PhysicsShape>(owner, reinterpret_cast<Vant::PhysicsShape*>(owner.get()));
    };
    Marrowlance::DamageTriggerComponent source;
    source.Shapes.push_back(handle(first));
    source.team = 3;
    Marrowlance::DamageTriggerComponent target;
    target.Shapes.push_back(handle(second));
    EXPECT_EQ(first.use_count(), 2);
    EXPECT_EQ(second.use_count(), 2);

    target = source;
    EXPECT_EQ(first.use_count(), 3);
    EXPECT_EQ(second.use_count(), 1);
    EXPECT_EQ(target.Shapes[0].get(), source.Shapes[0].get());
    EXPECT_EQ(target.team, 3u);
}

TEST(GameComponentRecords, ALootCopyDrawsTheSameNumbers) {
    Marrowlance::LootSystemComponent loot;
    loot.random.SetSeed(42);
    loot.random.Next();
    Marrowlance::LootSystemComponent copy(loot);
    Marrowlance::LootSystemComponent assigned;
    assigned = loot;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t expected = loot.random.Next();
        EXPECT_EQ(copy.random.Next(), expected);
        EXPECT_EQ(assigned.random.Next(), expected);
    }
}

} // namespace GameComponentRecordsTest
