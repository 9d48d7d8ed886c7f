#include "engine/vant/camera/CameraControllerSystem.h"

namespace Vant {

const FreeLookCameraActionMapper* FindFreeLookCameraActionMapper(const ActionMapperStack&) { return nullptr; }

bool CameraControllerSystem::ReadInput(Entity, Input&) { return false; }

} // namespace Vant
