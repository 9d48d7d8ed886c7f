#pragma once

#include "engine/vant/entity/LinearEcs.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

class Serializer;
struct PlayerInfo;
class User;

// The signed-in user's profile: an entity store of profile-wide components (the PlayerInfo, the
// game's unlocks...) and the profile's name. Archived as "profile_name", then the store.
class UserGameProfile : public LinearEcs {
public:
    explicit UserGameProfile(UtfStringView profileName = {});
    UserGameProfile(const UserGameProfile& other);
    UserGameProfile& operator=(const UserGameProfile& other);
    ~UserGameProfile() override;

    UtfString GetProfileName() const { return m_profileName; }

    PlayerInfo* GetPlayerInfo();
    const PlayerInfo* GetPlayerInfo() const;
    PlayerInfo& GetOrCreatePlayerInfo(const User& user, bool isLeadingPlayer);

    // The custom serialization of "UserGameProfile".
    static bool Serialize(Serializer& serializer, UserGameProfile& profile);

private:
    UtfString m_profileName;
};

// The profile of the signed-in user, null before the first sign-in. Replacing it destroys the one
// held; handing the slot an empty pointer empties it.
UserGameProfile* GetCurrentUserGameProfile();
void SetCurrentUserGameProfile(UniquePtr<UserGameProfile>&& profile);

void RegisterUserGameProfileType(TypeRegistry& registry);

} // namespace Vant

VANT_EXTERN_TYPE(Vant::UserGameProfile);
