#include "engine/vant/app/framework/PlayerInfo.h"

#include <cstddef>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/LinearEcs.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Vant::PlayerInfo> {
    static void Extend(Type& type, TypeRegistry&) {
        type.AddField<bool>("is_leading_player", offsetof(PlayerInfo, is_leading_player));
        type.AddField<UtfString>("id", offsetof(PlayerInfo, id));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Vant::PlayerInfo);

namespace Vant {

namespace {

std::int32_t PlayerInfoComponentId(const LinearEcs& store, TypeHash type) {
    const ComponentManagerBase* manager = store.FindComponentManager(type);
    return manager ? manager->GetComponentId() : -1;
}

} // namespace

PlayerInfo::PlayerInfo(const User& user, bool isLeadingPlayer)
    : id(user.m_id), user(user), is_leading_player(isLeadingPlayer) {}

void* FindFirstComponent(LinearEcs& store, TypeHash type) {
    const std::int32_t componentId = PlayerInfoComponentId(store, type);
    if (componentId < 0)
        return nullptr;
    Vector<Entity> entities;
    store.GetEntities(entities);
    for (const Entity e : entities)
        if (void* value = store.GetComponent(e, componentId, ComponentAccess::Write))
            return value;
    return nullptr;
}

const void* FindFirstComponent(const LinearEcs& store, TypeHash type) {
    return FindFirstComponent(const_cast<LinearEcs&>(store), type);
}

void* AddComponentOnNewEntity(LinearEcs& store, TypeHash type, const void* value) {
    const std::int32_t componentId = store.RegisterComponentType(type);
    if (componentId < 0)
        return nullptr;
    const Entity e = store.CreateEntity();
    return store.AddComponentValue(e, componentId, const_cast<void*>(value), false);
}

PlayerInfo* FindPlayerInfo(LinearEcs& store) {
    return static_cast<PlayerInfo*>(FindFirstComponent(store, TypeHashOf<PlayerInfo>()));
}

const PlayerInfo* FindPlayerInfo(const LinearEcs& store) {
    return static_cast<const PlayerInfo*>(FindFirstComponent(store, TypeHashOf<PlayerInfo>()));
}

PlayerInfo& GetOrCreatePlayerInfo(LinearEcs& store, const User& user, bool isLeadingPlayer) {
    if (PlayerInfo* known = FindPlayerInfo(store))
        return *known;
    TypeRegistry::GetInstance()->GetType<PlayerInfo>();
    const PlayerInfo made(user, isLeadingPlayer);
    return *static_cast<PlayerInfo*>(AddComponentOnNewEntity(store, TypeHashOf<PlayerInfo>(), &made));
}

void RegisterPlayerInfoType(TypeRegistry& registry) { registry.GetType<PlayerInfo>(); }

namespace PlayerInfoRegistration {
VANT_QUEUE_TYPE_REGISTRATION(PlayerInfo, &RegisterPlayerInfoType);
} // namespace PlayerInfoRegistration

} // namespace Vant
