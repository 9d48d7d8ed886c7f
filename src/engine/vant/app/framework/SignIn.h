#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/ControllerId.h"
#include "vuz/vant/save/User.h"

namespace Vant {

// What a sign-in asks of the platform: the devices to bind (the chosen one first), two values the
// service reads as it likes, the user name to sign in as, and whether no question may be asked.
struct SignInRequest {
    Vector<ControllerId> m_devices;
    std::uint32_t m_firstValue = 1;
    std::uint32_t m_secondValue = 0x200000;
    bool m_flag = true;
    UtfString m_userName;
    bool m_automatic = false;
};

// The platform's sign-in service. It guards itself: any thread may ask.
class SignIn {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kBusy = 1;

    SignIn() = default;
    SignIn(const SignIn&) = delete;
    SignIn& operator=(const SignIn&) = delete;
    virtual ~SignIn();

    // kBusy while a sign-in is under way.
    virtual std::int32_t GetState() const = 0;
    virtual void StartSignIn(const SignInRequest& request) = 0;
    // The users signed in so far.
    virtual Vector<User> GetUsers() const = 0;

    // The id that stands for no user.
    static const UtfString& GetEmptyUserId();
};

} // namespace Vant
