#include "engine/vant/app/framework/PlayerCollection.h"

#include <cstddef>

#include "engine/vant/app/framework/PlayerInfo.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The store makes the class non-standard-layout; without virtual bases the offset is still fixed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

template <> struct Vant::TypeBuildHooks<Vant::PlayerCollection> {
    static void Extend(Type& type, TypeRegistry& registry) {
        RegisterLinearEcsType(registry);
        type.AddField<LinearEcs>("components", offsetof(PlayerCollection, components));
    }
};

#pragma GCC diagnostic pop

VANT_INSTANTIATE_TYPE(Vant::PlayerCollection);

namespace Vant {

PlayerInfo* PlayerCollection::GetPlayerInfo() { return FindPlayerInfo(components); }
const PlayerInfo* PlayerCollection::GetPlayerInfo() const { return FindPlayerInfo(components); }

PlayerInfo& PlayerCollection::GetOrCreatePlayerInfo(const User& user, bool isLeadingPlayer) {
    return Vant::GetOrCreatePlayerInfo(components, user, isLeadingPlayer);
}

void RegisterPlayerCollectionType(TypeRegistry& registry) {
    RegisterPlayerInfoType(registry);
    registry.GetType<PlayerCollection>();
}

namespace PlayerCollectionRegistration {
VANT_QUEUE_TYPE_REGISTRATION(PlayerCollection, &RegisterPlayerCollectionType);
} // namespace PlayerCollectionRegistration

} // namespace Vant
