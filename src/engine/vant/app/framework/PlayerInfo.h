#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/save/User.h"

namespace Vant {

class LinearEcs;

// Names the platform user a profile or a campaign belongs to; a component of their entity stores.
// Only the id and the flag are written: the user record comes from the sign-in.
struct PlayerInfo {
    PlayerInfo() = default;
    PlayerInfo(const User& user, bool isLeadingPlayer);

    UtfString id;
    User user;
    bool is_leading_player = false;
};

// The store's PlayerInfo (the first one when a store was filled by hand), or null.
PlayerInfo* FindPlayerInfo(LinearEcs& store);
const PlayerInfo* FindPlayerInfo(const LinearEcs& store);
// FindPlayerInfo, else a new entity with a PlayerInfo made from the user.
PlayerInfo& GetOrCreatePlayerInfo(LinearEcs& store, const User& user, bool isLeadingPlayer);

// The first component of that reflected type in the store, or null.
void* FindFirstComponent(LinearEcs& store, TypeHash type);
const void* FindFirstComponent(const LinearEcs& store, TypeHash type);
// A new entity holding a copy of `value`; the type's pool is added on first use. Null when the
// type is not reflected in the process registry.
void* AddComponentOnNewEntity(LinearEcs& store, TypeHash type, const void* value);

void RegisterPlayerInfoType(TypeRegistry& registry);

} // namespace Vant

VANT_EXTERN_TYPE(Vant::PlayerInfo);
