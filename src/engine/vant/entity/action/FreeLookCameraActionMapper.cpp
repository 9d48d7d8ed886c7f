#include "engine/vant/entity/action/FreeLookCameraActionMapper.h"

#include <algorithm>

#include "engine/vant/action/ActionTypes.h"
#include "engine/vant/action/CompositeActions.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

namespace {

// Windows virtual-key codes and the input context's mouse buttons.
constexpr std::int32_t kCameraKeyA = 65;
constexpr std::int32_t kCameraKeyD = 68;
constexpr std::int32_t kCameraKeyS = 83;
constexpr std::int32_t kCameraKeyW = 87;
constexpr std::int32_t kCameraKeyLeftAlt = 164;
constexpr std::int32_t kCameraMiddleButton = 514;

// The composites are stored as copies made through their registered types, so the types must be
// filed before the default bindings are made, even ahead of start-up registration.
void EnsureCameraCompositeTypes() { RegisterActionTypes(*TypeRegistry::GetInstance()); }

} // namespace

FreeLookCameraActionMapper::FreeLookCameraActionMapper() {
    EnsureCameraCompositeTypes();
    SetMouseAxisAction("_left_right_mouse", 0);
    SetMouseAxisAction("_up_down_mouse", 1);
    BindInput("alt", kCameraKeyLeftAlt, 1.0f);
    BindInput("mouse_strafe", kCameraMiddleButton, 1.0f);
    BindInput("panning_mode", kCameraMiddleButton, 1.0f);
    BindStickAxis("_left_right_stick", 1, 0);
    BindStickAxis("_up_down_stick", 1, 1);
    AddCompositeAction("strafe_left_right", CompositeAndAction{"_left_right_mouse", "mouse_strafe"});
    AddCompositeAction("strafe_up_down", CompositeAndAction{"_up_down_mouse", "mouse_strafe"});
    AddCompositeAction("_left_right_amouse", CompositeAndAction{"_left_right_mouse", "alt"});
    AddCompositeAction("_up_down_amouse", CompositeAndAction{"_up_down_mouse", "alt"});
    AddCompositeAction("left_right", CompositeAbsMaxAction{"_left_right_stick", "_left_right_amouse"});
    AddCompositeAction("up_down", CompositeAbsMaxAction{"_up_down_stick", "_up_down_amouse"});
    BindKeyPair("forward_backward", kCameraKeyS, kCameraKeyW);
    BindKeyPair("strafe_left_right", kCameraKeyA, kCameraKeyD);
    BindStickAxis("forward_backward", 0, 1);
    BindStickAxis("strafe_left_right", 0, 0);
    SetMouseWheelAction("distance");
}

FreeLookCameraActionMapper::~FreeLookCameraActionMapper() = default;

void FreeLookCameraActionMapper::Update(float) {
    if (IsActionChanged("panning_mode"))
        m_pan = Pan{};
    if (!IsActionActive("panning_mode"))
        return;
    const float up = GetActionValue("strafe_up_down");
    const float side = GetActionValue("strafe_left_right");
    m_pan.x = std::min(std::max(m_pan.x - side, -1.0f), 1.0f);
    m_pan.y = std::min(std::max(m_pan.y - up, -1.0f), 1.0f);
}

float FreeLookCameraActionMapper::GetForwardBackward() const { return GetActionValue("forward_backward"); }

float FreeLookCameraActionMapper::GetStrafeLeftRight() const { return GetActionValue("strafe_left_right"); }

float FreeLookCameraActionMapper::GetUpDown() const { return GetActionValue("up_down"); }

float FreeLookCameraActionMapper::GetLeftRight() const { return GetActionValue("left_right"); }

float FreeLookCameraActionMapper::GetDistance() const { return GetActionValue("distance"); }

TwinStickShooterActionMapper::TwinStickShooterActionMapper() {
    EnsureCameraCompositeTypes();
    BindStickAxis("_aim_forward_backward", 1, 1);
    BindStickAxis("_aim_strafe_left_right", 1, 0);
    SetMouseAbsoluteAxisAction("_aim_left_right_mouse", 0);
    SetMouseAbsoluteAxisAction("_aim_forward_backward_mouse", 1);
    BindStickAxis("_move_forward_backward_stick", 0, 1);
    BindStickAxis("_move_left_right_stick", 0, 0);
    BindKeyPair("_move_forward_backward_key", kCameraKeyS, kCameraKeyW);
    BindKeyPair("_move_left_right_key", kCameraKeyA, kCameraKeyD);
    AddCompositeAction("move_forward_backward",
                       CompositeAbsMaxAction{"_move_forward_backward_stick", "_move_forward_backward_key"});
    AddCompositeAction("move_left_right", CompositeAbsMaxAction{"_move_left_right_key", "_move_left_right_stick"});
}

TwinStickShooterActionMapper::~TwinStickShooterActionMapper() = default;

void RegisterCameraActionMapperTypes(TypeRegistry& registry) {
    RegisterActionTypes(registry);
    for (Type* type :
         {registry.GetType<FreeLookCameraActionMapper>(), registry.GetType<TwinStickShooterActionMapper>()})
        if (!type->GetBase())
            type->AddBase<ActionMapper>();
}

namespace CameraActionMapperRegistration {
VANT_QUEUE_TYPE_REGISTRATION(FreeLookCameraActionMapper, &RegisterCameraActionMapperTypes);
} // namespace CameraActionMapperRegistration

} // namespace Vant
