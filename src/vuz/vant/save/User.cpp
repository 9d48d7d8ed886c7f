#include "vuz/vant/save/User.h"

#include <utility>

namespace Vant {

User::User(UtfStringView id, ControllerId controller, UtfStringView name, SharedPtr<UserPlatformData> platformData)
    : m_name(name), m_id(id), m_platformData(std::move(platformData)) {
    if (controller != ControllerId::NONE)
        m_controllers.push_back(controller);
}

} // namespace Vant
