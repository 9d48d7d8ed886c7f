#pragma once

#include "engine/vant/script/lua/GameplayStateMachine.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector3.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/NullOnCopyPointer.h"

namespace Vant {
class TypeRegistry;
}

namespace Marrowlance {

// The state a teleport machine rests in: a plain gameplay state under the same name.
class TamskTeleportIdle : public Vant::GameplayState {
public:
    using Vant::GameplayState::GameplayState;
};

// The machine a teleport state runs in. A copied state belongs to no machine until it is given one:
// a copy of the old machine's address would outlive that machine.
using TamskTeleportMachinePointer = Vant::NullOnCopyPointer<Vant::GameplayStateMachine>;

// The owner fades in at its target.
class TamskTeleportStateAppear : public Vant::GameplayState {
public:
    using Vant::GameplayState::GameplayState;
    VANT_SELF_AWARE_TYPE(TamskTeleportStateAppear)

    Vant::Entity target;
    float length = 0.0f;
    float current_time = 0.0f;
    float end_dissolve = 0.0f;
    Vant::Vector<Vant::Entity> children;
    TamskTeleportMachinePointer state_machine{nullptr};
};

// The owner fades out where it stands.
class TamskTeleportStateDisappear : public Vant::GameplayState {
public:
    using Vant::GameplayState::GameplayState;
    VANT_SELF_AWARE_TYPE(TamskTeleportStateDisappear)

    float length = 0.0f;
    float current_time = 0.0f;
    float start_dissolve = 0.0f;
    Vant::Vector<Vant::Entity> children;
    TamskTeleportMachinePointer state_machine{nullptr};
};

// The owner waits unseen, and is moved to the target once.
class TamskTeleportStateWait : public Vant::GameplayState {
public:
    using Vant::GameplayState::GameplayState;
    VANT_SELF_AWARE_TYPE(TamskTeleportStateWait)

    Vant::Math::Vector3 target;
    float length = 0.0f;
    float current_time = 0.0f;
    bool teleported = false;
    TamskTeleportMachinePointer state_machine{nullptr};
};

// Each files its state's record: base "GameplayState", its fields, the machine link not saved.
void RegisterTamskTeleportStateAppear(Vant::TypeRegistry& registry);
void RegisterTamskTeleportStateDisappear(Vant::TypeRegistry& registry);
void RegisterTamskTeleportStateWait(Vant::TypeRegistry& registry);

} // namespace Marrowlance
