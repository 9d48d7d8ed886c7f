#include "engine/vant/app/framework/UserGameProfile.h"

#include <utility>

#include "engine/vant/app/framework/PlayerInfo.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {
bool SerializeUserGameProfileValue(Serializer& serializer, void* object, const char*, const Type&);
} // namespace
} // namespace Vant

// The record carries its serialization however it is first built.
template <> struct Vant::TypeBuildHooks<Vant::UserGameProfile> {
    static void Extend(Type& type, TypeRegistry& registry) {
        RegisterLinearEcsType(registry);
        RegisterPlayerInfoType(registry);
        type.SetCustomSerializer(&SerializeUserGameProfileValue);
    }
};

VANT_INSTANTIATE_TYPE(Vant::UserGameProfile);

namespace Vant {

namespace {

UniquePtr<UserGameProfile>& CurrentUserGameProfileSlot() {
    static UniquePtr<UserGameProfile> slot;
    return slot;
}

bool SerializeUserGameProfileValue(Serializer& serializer, void* object, const char*, const Type&) {
    return UserGameProfile::Serialize(serializer, *static_cast<UserGameProfile*>(object));
}

} // namespace

UserGameProfile::UserGameProfile(UtfStringView profileName) : m_profileName(profileName) {}
UserGameProfile::UserGameProfile(const UserGameProfile& other) : LinearEcs(other), m_profileName(other.m_profileName) {}

UserGameProfile& UserGameProfile::operator=(const UserGameProfile& other) {
    LinearEcs::operator=(other);
    m_profileName = other.m_profileName;
    return *this;
}

UserGameProfile::~UserGameProfile() = default;

PlayerInfo* UserGameProfile::GetPlayerInfo() { return FindPlayerInfo(*this); }
const PlayerInfo* UserGameProfile::GetPlayerInfo() const { return FindPlayerInfo(*this); }

PlayerInfo& UserGameProfile::GetOrCreatePlayerInfo(const User& user, bool isLeadingPlayer) {
    return Vant::GetOrCreatePlayerInfo(*this, user, isLeadingPlayer);
}

bool UserGameProfile::Serialize(Serializer& serializer, UserGameProfile& profile) {
    if (serializer.IsReading()) {
        UtfString name;
        serializer.Serialize("profile_name", name);
        profile.m_profileName = name;
        profile.Unpack(serializer);
    } else {
        UtfString name = profile.m_profileName;
        serializer.Serialize("profile_name", name);
        profile.Pack(serializer);
    }
    return true;
}

UserGameProfile* GetCurrentUserGameProfile() { return CurrentUserGameProfileSlot().get(); }

void SetCurrentUserGameProfile(UniquePtr<UserGameProfile>&& profile) {
    UniquePtr<UserGameProfile>& slot = CurrentUserGameProfileSlot();
    if (&profile == &slot)
        return;
    slot = std::move(profile);
}

void RegisterUserGameProfileType(TypeRegistry& registry) { registry.GetType<UserGameProfile>(); }

namespace UserGameProfileRegistration {
VANT_QUEUE_TYPE_REGISTRATION(UserGameProfile, &RegisterUserGameProfileType);
} // namespace UserGameProfileRegistration

} // namespace Vant
