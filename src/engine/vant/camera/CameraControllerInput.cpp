#include "engine/vant/action/ActionMapperStack.h"
#include "engine/vant/camera/CameraControllerSystem.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/action/ActionComponent.h"
#include "engine/vant/entity/action/FreeLookCameraActionMapper.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

const FreeLookCameraActionMapper* FindFreeLookCameraActionMapper(const ActionMapperStack& stack) {
    const TypeHash wanted = TypeRegistry::GetInstance()->GetType<FreeLookCameraActionMapper>()->GetHash();
    for (const ActionMapperStack::Entry& entry : stack.GetMappers())
        if (entry.mapper && entry.mapper->GetTypeHash() == wanted)
            return static_cast<const FreeLookCameraActionMapper*>(entry.mapper.get());
    return nullptr;
}

bool CameraControllerSystem::ReadInput(Entity e, Input& input) {
    const ActionComponent* action = m_world->GetComponent<ActionComponent>(e);
    if (!action || !action->stack)
        return false;
    const FreeLookCameraActionMapper* mapper = FindFreeLookCameraActionMapper(*action->stack);
    if (!mapper)
        return false;
    input.forwardBackward = mapper->GetForwardBackward();
    input.strafeLeftRight = mapper->GetStrafeLeftRight();
    input.upDown = mapper->GetUpDown();
    input.leftRight = mapper->GetLeftRight();
    input.distance = mapper->GetDistance();
    input.pan[0] = mapper->GetPan().x;
    input.pan[1] = mapper->GetPan().y;
    return true;
}

} // namespace Vant
