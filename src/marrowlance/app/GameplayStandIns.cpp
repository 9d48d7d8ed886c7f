#include "marrowlance/app/GameplayStandIns.h"

#include <string_view>
#include <utility>

#include "engine/vant/entity/GroupSystem.h"
#include "engine/vant/entity/LambdaSystem.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"

namespace Marrowlance {

namespace {

// Found by its class's name, like the real system will be.
template <class Base> class StandInSystem final : public Base {
public:
    explicit StandInSystem(const char* name) : m_name(name), m_hash(Vant::MakeTypeHash(name)) {}
    const char* GetTypeName() const override { return m_name; }
    Vant::TypeHash GetTypeHash() const override { return m_hash; }

private:
    const char* m_name;
    Vant::TypeHash m_hash;
};

// Every class the gameplay and inventory executors name that has no system of its own yet.
constexpr StandInSystemRow kStandInSystemRows[] = {
    {"GraphicsSynchronizeSystem", {"wait_for_lock", "update", "synchronize"}, false},
    {"LuaSystem", {"initialize"}, false},
    {"EffectSystem", {}, false},
    {"AnimationGraphSystem", {}, false},
    {"PhysicsSystem", {"wait_until_completed", "update_objects_transformation", "advance"}, false},
    {"NavMeshMovementSystem", {}, false},
    {"CameraShakeSystem", {}, false},
    {"SimpleMovementSystem", {}, false},
    {"ResourceSystem", {"ResourceSystemOperate"}, false},
    {"GameStreamingSystem", {}, false},
    {"GuiSystem", {}, false},
};

template <class Base> bool AddStandIn(Vant::World& world, const StandInSystemRow& row) {
    Vant::SharedPtr<Vant::System> system = Vant::MakeShared<StandInSystem<Base>>(Vant::GetAllocatorCore(), row.system);
    Vant::System* added = system.get();
    if (!world.AddSystem(std::move(system)))
        return false;
    // Adopted once the parent is in the world, so that each task joins it too.
    for (const char* const* task = row.tasks; *task; ++task)
        added->AddSubSystem(Vant::MakeUnique<Vant::LambdaSystem>(Vant::GetAllocatorCore(), *task, [](float) {}));
    return true;
}

int AddStandInIfMissing(Vant::World& world, const StandInSystemRow& row) {
    if (world.GetSystem(Vant::MakeTypeHash(row.system)))
        return 0;
    return (row.group ? AddStandIn<Vant::GroupSystem>(world, row) : AddStandIn<Vant::System>(world, row)) ? 1 : 0;
}

} // namespace

std::span<const StandInSystemRow> GetStandInSystemTable() { return kStandInSystemRows; }

int AddStandInSystems(Vant::World& world) {
    int added = 0;
    for (const StandInSystemRow& row : kStandInSystemRows)
        added += AddStandInIfMissing(world, row);
    return added;
}

int AddStandInSystems(Vant::World& world, std::span<const char* const> systems) {
    int added = 0;
    for (const char* name : systems)
        for (const StandInSystemRow& row : kStandInSystemRows)
            if (std::string_view(row.system) == name)
                added += AddStandInIfMissing(world, row);
    return added;
}

} // namespace Marrowlance
