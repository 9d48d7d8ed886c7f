#include "engine/vant/entity/action/ActionComponent.h"

#include <algorithm>
#include <utility>

#include "engine/vant/action/ActionContext.h"
#include "engine/vant/action/ActionMapper.h"
#include "engine/vant/action/ActionMapperStack.h"

namespace Vant {

namespace {

void AppendNotOwned(Vector<ActionMapperInfo>& to, const Vector<ActionMapperInfo>& from) {
    for (const ActionMapperInfo& info : from)
        to.push_back(ActionMapperInfo{info.name, info.mapper_type_hash, false});
}

} // namespace

ActionComponent::ActionComponent() = default;

ActionComponent::ActionComponent(const UtfString& playerId)
    : stack(ActionContext::GetInstance()->FindMapper(playerId)), player_id(playerId) {}

ActionComponent::ActionComponent(SharedPtr<ActionMapperStack> stack) : stack(std::move(stack)) {}

ActionComponent::ActionComponent(const ActionComponent& other) : stack(other.stack), player_id(other.player_id) {
    AppendNotOwned(mappers, other.mappers);
}

ActionComponent::ActionComponent(ActionComponent&& other) noexcept
    : mappers(std::move(other.mappers)), stack(std::move(other.stack)), player_id(std::move(other.player_id)) {
    // The moved-from component must not remove what this one now owns.
    other.mappers.clear();
    other.stack.reset();
}

ActionComponent& ActionComponent::operator=(const ActionComponent& other) {
    player_id = other.player_id;
    if (this == &other) {
        // Appending to itself would read the list it grows.
        const Vector<ActionMapperInfo> source = other.mappers;
        AppendNotOwned(mappers, source);
        return *this;
    }
    AppendNotOwned(mappers, other.mappers);
    return *this;
}

ActionComponent::~ActionComponent() {
    if (!stack)
        return;
    for (const ActionMapperInfo& info : mappers)
        if (info.owner)
            stack->Remove(info.name);
}

bool ActionComponent::PushMapper(const UtfString& name, SharedPtr<ActionMapper> mapper, std::int32_t priority) {
    // Without a stack there is nothing to push onto.
    if (!stack || !mapper)
        return false;
    const std::uint32_t typeHash = static_cast<std::uint32_t>(mapper->GetTypeHash());
    if (!stack->Push(name, std::move(mapper), priority))
        return false;
    mappers.push_back(ActionMapperInfo{name, typeHash, true});
    return true;
}

void ActionComponent::RemoveMapper(const UtfString& name) {
    auto found =
        std::find_if(mappers.begin(), mappers.end(), [&](const ActionMapperInfo& info) { return info.name == name; });
    if (found == mappers.end())
        return;
    if (stack)
        stack->Remove(name);
    mappers.erase(found);
}

ActionMapper* ActionComponent::FindMapper(const UtfString& name) const { return stack ? stack->Find(name) : nullptr; }

} // namespace Vant
