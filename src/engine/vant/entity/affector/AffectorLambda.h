#pragma once

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class World;

// The behaviour of an affector: a light fading, a building blinking. Derived behaviours are
// reflected records, so that an affector can copy one through the record of its dynamic class.
class AffectorLambda : public SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(AffectorLambda)
    ~AffectorLambda() override;

    // Once per frame while the affector is in its component's list.
    virtual void Update(World* world, Entity e, float dt);
    // True once the behaviour has marked itself done.
    virtual bool IsFinished() const;

    void SetCompleted() { completed = true; }

    bool completed = false;
};

} // namespace Vant
