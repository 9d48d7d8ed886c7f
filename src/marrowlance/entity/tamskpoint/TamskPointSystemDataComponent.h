#pragma once

#include "engine/vant/script/lua/GameplayStateMachine.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// The teleport machines of a world and the teleport points they are done with. Copies copy the
// machines whole.
struct TamskPointSystemDataComponent {
    TamskPointSystemDataComponent();
    TamskPointSystemDataComponent(const TamskPointSystemDataComponent& other);
    TamskPointSystemDataComponent(TamskPointSystemDataComponent&& other);
    TamskPointSystemDataComponent& operator=(const TamskPointSystemDataComponent& other);
    ~TamskPointSystemDataComponent();

    Vant::Vector<Vant::GameplayStateMachine> state_machines;
    Vant::Vector<Vant::Entity> to_finish;
};

// Its record: "state_machines", "to_finish".
void RegisterTamskPointSystemDataComponentType(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::TamskPointSystemDataComponent);
