#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"

#include <cstddef>

#include "engine/vant/script/lua/GameplayStateMachineVectorAccessor.h"
#include "engine/vant/script/lua/StateMachineTypes.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Offsets of members of records that hold engine containers: fixed for these plain classes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Marrowlance {

TamskPointSystemDataComponent::TamskPointSystemDataComponent() = default;
TamskPointSystemDataComponent::TamskPointSystemDataComponent(const TamskPointSystemDataComponent& other) = default;
TamskPointSystemDataComponent::TamskPointSystemDataComponent(TamskPointSystemDataComponent&& other) = default;
TamskPointSystemDataComponent& TamskPointSystemDataComponent::operator=(const TamskPointSystemDataComponent& other) {
    if (this == &other)
        return *this;
    // A machine cannot be assigned: copies of the source's replace ours, on this record's allocator.
    state_machines.clear();
    state_machines.reserve(other.state_machines.size());
    for (const Vant::GameplayStateMachine& machine : other.state_machines)
        state_machines.emplace_back(machine);
    to_finish = other.to_finish;
    return *this;
}
TamskPointSystemDataComponent::~TamskPointSystemDataComponent() = default;

void RegisterTamskPointSystemDataComponentType(Vant::TypeRegistry& registry) {
    using C = TamskPointSystemDataComponent;
    Vant::Type* type = registry.GetType<C>();
    if (!type->GetFields().empty())
        return;
    Vant::RegisterStateMachineTypes(registry);
    type->AddField<Vant::GameplayStateMachineVector>("state_machines", offsetof(C, state_machines));
    type->AddField<Vant::Vector<Vant::Entity>>("to_finish", offsetof(C, to_finish));
    Vant::TypeRegistry::RefreshTypeFlags(*type);
}

namespace TamskPointSystemDataComponentRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TamskPointSystemDataComponent, &RegisterTamskPointSystemDataComponentType);
} // namespace TamskPointSystemDataComponentRegistration

} // namespace Marrowlance

VANT_INSTANTIATE_TYPE(Marrowlance::TamskPointSystemDataComponent);

#pragma GCC diagnostic pop
