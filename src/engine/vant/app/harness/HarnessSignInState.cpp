#include "engine/vant/app/harness/HarnessSignInState.h"

namespace Vant {

HarnessSignInState::HarnessSignInState(const Services& services)
    : SignInState(UtfStringView(), 0, true, ControllerId::NONE, services) {}

HarnessSignInState::~HarnessSignInState() = default;

void HarnessSignInState::OnUserSignedIn(const User& user) { LoadUserContainers(user); }

} // namespace Vant
