#include "engine/vant/app/framework/PopupManager.h"

namespace Vant {

PopupManager::~PopupManager() = default;

} // namespace Vant
