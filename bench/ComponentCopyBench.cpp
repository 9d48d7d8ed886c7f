// Copies of component records, the way templates and entities exchange them, against the same field
// layout on standard containers with compiler-made copies.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gameplay/vant/entity/component/NodeCullerComponent.h"
#include "marrowlance/entity/weapon/BurstWeaponComponent.h"
#include "marrowlance/entity/weapon/LaserBeamComponent.h"

namespace {

// The peers: the containers a user would pick otherwise, same elements, defaulted copies.
struct StdBurst {
    struct Request {
        Vant::Math::Transform transform;
        float delay = 0.0f;
    };
    float affector[4] = {};
    std::int64_t timer[2] = {};
    std::vector<Request> fire_requests;
    std::vector<Marrowlance::WeaponMuzzle> muzzles;
    std::map<std::uint32_t, float> reocils_tasks;
    std::vector<Vant::Entity> fire_loop_entities;
    float rest[16] = {};
};

struct StdLaser {
    std::vector<Marrowlance::Damage> damages;
    std::vector<Marrowlance::TimeDamage> time_damages;
    std::vector<std::uint32_t> area_types;
    std::unordered_map<std::uint32_t, std::uint64_t> area_priorities;
    std::vector<Marrowlance::LaserBeamComponent::LaserHitRequest> hit_requests;
    std::vector<Marrowlance::LaserBeamComponent::LaserHitEffect> hit_effects;
    std::vector<std::uint32_t> exclude_types;
    std::unordered_map<std::uint32_t, std::uint64_t> exclude_priorities;
    float rest[32] = {};
};

struct StdNodeCuller {
    std::vector<std::int32_t> nodes = std::vector<std::int32_t>(900, -1);
    std::unordered_set<std::uint32_t> node_mapper;
    float rest[8] = {};
};

// A weapon in mid-burst: four shots queued (all inline in the engine record), one muzzle.
template <class Burst> Burst MakeBurst() {
    Burst burst;
    for (int i = 0; i < 4; ++i) {
        burst.fire_requests.push_back({});
        burst.fire_requests.back().delay = 0.1f * i;
    }
    if constexpr (requires { burst.WeaponMuzzles; })
        burst.WeaponMuzzles.push_back({});
    else
        burst.muzzles.push_back({});
    for (std::uint32_t i = 0; i < 3; ++i)
        burst.reocils_tasks[i] = 0.5f;
    burst.fire_loop_entities.push_back(Vant::Entity(7));
    return burst;
}

template <class Laser> Laser MakeLaser() {
    Laser laser;
    constexpr std::uint32_t kTypes[] = {3, 5, 8, 13};
    if constexpr (requires { laser.Damages; }) {
        for (std::uint32_t type : kTypes) {
            laser.Damages.push_back({Vant::IdString(type), 10.0f});
            laser.area_damage_target.type_vec.push_back(type);
            laser.area_damage_target.type_map[type] = type;
        }
        laser.TimeDamages.push_back({});
        laser.beam_hit_requests.push_back({});
    } else {
        for (std::uint32_t type : kTypes) {
            laser.damages.push_back({Vant::IdString(type), 10.0f});
            laser.area_types.push_back(type);
            laser.area_priorities[type] = type;
        }
        laser.time_damages.push_back({});
        laser.hit_requests.push_back({});
    }
    return laser;
}

template <class Culler> Culler MakeCuller() {
    Culler culler;
    for (std::uint32_t i = 0; i < 16; ++i) {
        culler.nodes[i] = static_cast<std::int32_t>(i);
        culler.node_mapper.insert(i * 31);
    }
    return culler;
}

template <class T, T (*make)()> void CopyConstruct(benchmark::State& state) {
    const T source = make();
    for (auto _ : state) {
        T copy(source);
        benchmark::DoNotOptimize(&copy);
    }
}

// Assignment over a record of the same shape: the destination's buffers are reused.
template <class T, T (*make)()> void CopyAssign(benchmark::State& state) {
    const T source = make();
    T target = make();
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(&target);
        benchmark::ClobberMemory();
    }
}

BENCHMARK_TEMPLATE(CopyConstruct, Marrowlance::BurstWeaponComponent, &MakeBurst<Marrowlance::BurstWeaponComponent>)
    ->Name("ComponentCopy/Burst/engine");
BENCHMARK_TEMPLATE(CopyConstruct, StdBurst, &MakeBurst<StdBurst>)->Name("ComponentCopy/Burst/std");
BENCHMARK_TEMPLATE(CopyAssign, Marrowlance::BurstWeaponComponent, &MakeBurst<Marrowlance::BurstWeaponComponent>)
    ->Name("ComponentAssign/Burst/engine");
BENCHMARK_TEMPLATE(CopyAssign, StdBurst, &MakeBurst<StdBurst>)->Name("ComponentAssign/Burst/std");

BENCHMARK_TEMPLATE(CopyConstruct, Marrowlance::LaserBeamComponent, &MakeLaser<Marrowlance::LaserBeamComponent>)
    ->Name("ComponentCopy/Laser/engine");
BENCHMARK_TEMPLATE(CopyConstruct, StdLaser, &MakeLaser<StdLaser>)->Name("ComponentCopy/Laser/std");
BENCHMARK_TEMPLATE(CopyAssign, Marrowlance::LaserBeamComponent, &MakeLaser<Marrowlance::LaserBeamComponent>)
    ->Name("ComponentAssign/Laser/engine");
BENCHMARK_TEMPLATE(CopyAssign, StdLaser, &MakeLaser<StdLaser>)->Name("ComponentAssign/Laser/std");

BENCHMARK_TEMPLATE(CopyConstruct, Vant::NodeCullerComponent, &MakeCuller<Vant::NodeCullerComponent>)
    ->Name("ComponentCopy/NodeCuller/engine");
BENCHMARK_TEMPLATE(CopyConstruct, StdNodeCuller, &MakeCuller<StdNodeCuller>)->Name("ComponentCopy/NodeCuller/std");
BENCHMARK_TEMPLATE(CopyAssign, Vant::NodeCullerComponent, &MakeCuller<Vant::NodeCullerComponent>)
    ->Name("ComponentAssign/NodeCuller/engine");
BENCHMARK_TEMPLATE(CopyAssign, StdNodeCuller, &MakeCuller<StdNodeCuller>)->Name("ComponentAssign/NodeCuller/std");

} // namespace
