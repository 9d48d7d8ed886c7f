#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

// Moves entities towards their targets. Its own constructor sets every member, so it is not zeroed
// at creation; both lists start empty.
class MoveToTargetSystem : public System {
public:
    VANT_SELF_AWARE_TYPE(MoveToTargetSystem)
    MoveToTargetSystem();
    ~MoveToTargetSystem() override;

    const Vector<Entity>& GetArrived() const { return m_arrived; }
    const Vector<Entity>& GetStarted() const { return m_started; }

private:
    Vector<Entity> m_arrived;
    Vector<Entity> m_started;
};

} // namespace Vant
