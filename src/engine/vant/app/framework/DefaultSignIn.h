#pragma once

#include <mutex>

#include "engine/vant/app/framework/SignIn.h"

namespace Vant {

// The sign-in of a machine without platform accounts: one local user, signed in at once with the
// requested name, who collects every device a request names (never the null device).
class DefaultSignIn final : public SignIn {
public:
    static constexpr const char* kUserId = "pc_user";

    std::int32_t GetState() const override { return kIdle; }
    void StartSignIn(const SignInRequest& request) override;
    Vector<User> GetUsers() const override;

private:
    mutable std::mutex m_mutex;
    bool m_signedIn = false;
    User m_user;
};

} // namespace Vant
