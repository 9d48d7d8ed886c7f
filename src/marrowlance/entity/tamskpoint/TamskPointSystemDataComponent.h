#pragma once

#include "gameplay/vant/entity/state/GameplayStateMachine.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// The teleport state machines running in a world and the points they are done with.
struct TamskPointSystemDataComponent {
    TamskPointSystemDataComponent();
    TamskPointSystemDataComponent(const TamskPointSystemDataComponent& other);
    TamskPointSystemDataComponent(TamskPointSystemDataComponent&& other);
    TamskPointSystemDataComponent& operator=(const TamskPointSystemDataComponent& other);
    ~TamskPointSystemDataComponent();

    Vant::Vector<Vant::GameplayStateMachine> state_machines;
    Vant::Vector<Vant::Entity> to_finish;
};

} // namespace Marrowlance
