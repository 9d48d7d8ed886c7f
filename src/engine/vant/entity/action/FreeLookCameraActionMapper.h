#pragma once

#include "engine/vant/action/ActionMapper.h"

namespace Vant {

class TypeRegistry;

// Flies a free-look or follow camera: move, strafe, turn and zoom axes from keys, pad sticks and
// the mouse, plus a pan offset that the middle mouse button accumulates.
class FreeLookCameraActionMapper : public ActionMapper {
public:
    VANT_SELF_AWARE_TYPE(FreeLookCameraActionMapper)

    struct Pan {
        float x = 0.0f;
        float y = 0.0f;
    };

    FreeLookCameraActionMapper();
    ~FreeLookCameraActionMapper() override;

    // Pressing or releasing the pan button resets the pan; while it is held the strafe motion
    // moves the pan, each axis kept within -1..1.
    void Update(float frameTime) override;

    Pan GetPan() const { return m_pan; }
    float GetForwardBackward() const;
    float GetStrafeLeftRight() const;
    float GetUpDown() const;
    float GetLeftRight() const;
    float GetDistance() const;

private:
    Pan m_pan;
};

// A move axis pair and an aim axis pair for an entity steered like a twin-stick shooter.
class TwinStickShooterActionMapper : public ActionMapper {
public:
    VANT_SELF_AWARE_TYPE(TwinStickShooterActionMapper)

    TwinStickShooterActionMapper();
    ~TwinStickShooterActionMapper() override;
};

// Files both camera mappers with their base. Queued at static initialisation.
void RegisterCameraActionMapperTypes(TypeRegistry& registry);

} // namespace Vant
