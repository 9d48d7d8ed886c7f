#pragma once

#include "engine/vant/entity/LinearEcs.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

struct PlayerInfo;
class User;

// The per-player records that travel with a campaign, as entities of a small store.
class PlayerCollection {
public:
    PlayerInfo* GetPlayerInfo();
    const PlayerInfo* GetPlayerInfo() const;
    // Never a second one: the collection holds at most one PlayerInfo.
    PlayerInfo& GetOrCreatePlayerInfo(const User& user, bool isLeadingPlayer);

    LinearEcs components;
};

void RegisterPlayerCollectionType(TypeRegistry& registry);

} // namespace Vant

VANT_EXTERN_TYPE(Vant::PlayerCollection);
