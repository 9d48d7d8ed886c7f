#include "marrowlance/entity/tamskpoint/TamskPointSystemDataComponent.h"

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

} // namespace Marrowlance
