#pragma once

#include "engine/vant/entity/action/FreeLookCameraActionMapper.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/math/Vector2.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {
class Cmd;
class TypeRegistry;
} // namespace Vant

namespace Marrowlance {

// The mapper of the player's mech: the twin-stick movement and aim axes with the aim state that the
// mech's aim query keeps. Its input handling is the engine mapper's.
class MechActionMapper : public Vant::TwinStickShooterActionMapper {
public:
    VANT_SELF_AWARE_TYPE(MechActionMapper)

    // The twin-stick defaults, the aim state reset.
    MechActionMapper();
    // Bindings, input state and the mapper's own members.
    MechActionMapper(const MechActionMapper& other);
    ~MechActionMapper() override;

    bool IsBuildLocked() const { return m_buildLocked; }
    void SetBuildLocked(bool locked) { m_buildLocked = locked; }
    const Vant::Math::Vector3& GetLastAimDirection() const { return m_lastAimDirection; }
    const Vant::Math::Vector2& GetAimScreenPoint() const { return m_aimScreenPoint; }
    const Vant::Math::Vector3& GetLastAimPoint() const { return m_lastAimPoint; }

protected:
    // The console command that writes the mapper's table back; none until the writer exists.
    Vant::SharedPtr<Vant::Cmd> m_saveCommand;
    bool m_buildLocked = false;
    Vant::Math::Vector3 m_lastAimDirection{0.0f, 0.0f, 0.0f};
    // Normalised, y downwards.
    Vant::Math::Vector2 m_aimScreenPoint{0.0f, 0.0f};
    Vant::Math::Vector3 m_lastAimPoint{0.0f, 0.0f, 0.0f};
};

// Files "MechActionMapper" under the twin-stick mapper. Queued at static initialisation; idempotent.
void RegisterMechActionMapperType(Vant::TypeRegistry& registry);

} // namespace Marrowlance
