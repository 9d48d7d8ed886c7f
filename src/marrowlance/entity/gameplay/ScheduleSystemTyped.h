#pragma once

#include "engine/vant/entity/WorldSystems.h"
#include "marrowlance/entity/gameplay/ScheduleSystem.h"

namespace Marrowlance {

template <class X> void ScheduleSystem(Vant::World& world, Vant::WorldExecutor& executor) {
    constexpr std::size_t index = ScheduleRows::IndexOf(Vant::TypeName<X>::View());
    static_assert(index < ScheduleRows::kRowCount, "the class has no scheduling row");
    ScheduleSystem(world, executor, world.GetSystem<X>(), ScheduleRows::kRows[index]);
}

} // namespace Marrowlance
