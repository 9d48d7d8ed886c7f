#pragma once

#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/ControllerId.h"
#include "vuz/vant/save/UserPlatformData.h"

namespace Vant {

// A signed-in user. Copied by value everywhere; the copies share the platform data.
class User {
public:
    User() = default;
    // The controller is paired unless it is the null controller.
    User(UtfStringView id, ControllerId controller, UtfStringView name, SharedPtr<UserPlatformData> platformData);

    // An empty id stands for no user.
    bool IsValid() const { return !m_id.empty(); }

    UtfString m_name;
    UtfString m_id;
    Vector<ControllerId> m_controllers;
    SharedPtr<UserPlatformData> m_platformData;
    std::uint8_t m_status = 0;
};

} // namespace Vant
