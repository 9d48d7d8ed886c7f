#include "engine/vant/app/framework/PopupManager.h"

namespace Vant {

PopupManager::~PopupManager() = default;

void PopupManager::OnControllerDeviceChanged(std::uint8_t) {}

} // namespace Vant
