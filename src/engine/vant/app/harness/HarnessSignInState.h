#pragma once

#include "engine/vant/app/framework/SignInState.h"

namespace Vant {

// The harness's sign-in: signs in at once, with no screen, and loads the user's two settings
// containers.
class HarnessSignInState final : public SignInState {
public:
    explicit HarnessSignInState(const Services& services);
    ~HarnessSignInState() override;

    VANT_SELF_AWARE_TYPE(HarnessSignInState)

protected:
    void OnUserSignedIn(const User& user) override;
};

} // namespace Vant
