#include "marrowlance/entity/tamskpoint/TamskTeleportStates.h"

#include <cstddef>

#include "engine/vant/script/lua/StateMachineTypes.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The offsets of members of polymorphic classes: fixed for these single-inheritance classes.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Marrowlance {
namespace {

static_assert(sizeof(TamskTeleportMachinePointer) == sizeof(Vant::GameplayStateMachine*),
              "the machine pointer is reflected as a plain pointer");

// The machine pointer is a link, never saved.
template <class S> void AddTamskMachineField(Vant::Type& type) {
    type.AddField<Vant::GameplayStateMachine*>("state_machine", offsetof(S, state_machine))
        .AddFlags(Vant::FieldFlags::NotSerialized);
}

// Each adds the base and its fields once; the records may already exist from an earlier lookup.
Vant::Type* BeginTamskState(Vant::TypeRegistry& registry, Vant::Type* type) {
    if (type->GetBase())
        return nullptr;
    Vant::RegisterStateMachineTypes(registry);
    type->AddBase<Vant::GameplayState>();
    return type;
}

} // namespace

void RegisterTamskTeleportStateAppear(Vant::TypeRegistry& registry) {
    using S = TamskTeleportStateAppear;
    Vant::Type* type = BeginTamskState(registry, registry.GetType<S>());
    if (!type)
        return;
    type->AddField<Vant::Entity>("target", offsetof(S, target));
    type->AddField<float>("length", offsetof(S, length));
    type->AddField<float>("current_time", offsetof(S, current_time));
    type->AddField<float>("end_dissolve", offsetof(S, end_dissolve));
    type->AddField<Vant::Vector<Vant::Entity>>("children", offsetof(S, children));
    AddTamskMachineField<S>(*type);
    Vant::TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterTamskTeleportStateDisappear(Vant::TypeRegistry& registry) {
    using S = TamskTeleportStateDisappear;
    Vant::Type* type = BeginTamskState(registry, registry.GetType<S>());
    if (!type)
        return;
    type->AddField<float>("length", offsetof(S, length));
    type->AddField<float>("current_time", offsetof(S, current_time));
    type->AddField<float>("start_dissolve", offsetof(S, start_dissolve));
    type->AddField<Vant::Vector<Vant::Entity>>("children", offsetof(S, children));
    AddTamskMachineField<S>(*type);
    Vant::TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterTamskTeleportStateWait(Vant::TypeRegistry& registry) {
    using S = TamskTeleportStateWait;
    Vant::Type* type = BeginTamskState(registry, registry.GetType<S>());
    if (!type)
        return;
    type->AddField<Vant::Math::Vector3>("target", offsetof(S, target));
    type->AddField<float>("length", offsetof(S, length));
    type->AddField<float>("current_time", offsetof(S, current_time));
    type->AddField<bool>("teleported", offsetof(S, teleported));
    AddTamskMachineField<S>(*type);
    Vant::TypeRegistry::RefreshTypeFlags(*type);
}

namespace TamskTeleportStateRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TamskTeleportStateAppear, &RegisterTamskTeleportStateAppear);
VANT_QUEUE_TYPE_REGISTRATION(TamskTeleportStateDisappear, &RegisterTamskTeleportStateDisappear);
VANT_QUEUE_TYPE_REGISTRATION(TamskTeleportStateWait, &RegisterTamskTeleportStateWait);
} // namespace TamskTeleportStateRegistration

} // namespace Marrowlance
