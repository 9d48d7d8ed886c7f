#include "engine/vant/app/framework/DefaultSignIn.h"

#include <algorithm>

namespace Vant {

void DefaultSignIn::StartSignIn(const SignInRequest& request) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_signedIn) {
        m_user.m_id = kUserId;
        m_user.m_name = request.m_userName.empty() ? UtfString(kUserId) : request.m_userName;
        m_signedIn = true;
    }
    for (const ControllerId& device : request.m_devices) {
        if (device == ControllerId::NONE)
            continue;
        if (std::find(m_user.m_controllers.begin(), m_user.m_controllers.end(), device) == m_user.m_controllers.end())
            m_user.m_controllers.push_back(device);
    }
}

Vector<User> DefaultSignIn::GetUsers() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    Vector<User> users;
    if (m_signedIn)
        users.push_back(m_user);
    return users;
}

} // namespace Vant
