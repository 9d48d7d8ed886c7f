#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/save/User.h"

namespace Vant {

// The signed-in user's game profile: the user's name and the platform user record it belongs to.
// One profile at a time is the process's current one; it is replaced whole when a user signs in
// (again) and held by shared pointer, so that a holder of the previous one never reads freed memory.
class UserGameProfile {
public:
    explicit UserGameProfile(UtfStringView userName);
    ~UserGameProfile();
    UserGameProfile(const UserGameProfile&) = delete;
    UserGameProfile& operator=(const UserGameProfile&) = delete;

    const UtfString& GetUserName() const { return m_userName; }
    // A copy, taken under the profile's lock: the controllers' thread replaces it.
    User GetUser() const;
    // Name, id, controllers, platform data and status of a signed-in user.
    void SetUser(const User& user);

    // Null while no user signed in. Any thread.
    static SharedPtr<UserGameProfile> GetCurrent();
    // Replaces the current profile; the previous one goes once its last holder lets go.
    static void SetCurrent(SharedPtr<UserGameProfile> profile);

private:
    struct Impl;
    UtfString m_userName;
    Impl* m_impl;
};

} // namespace Vant
