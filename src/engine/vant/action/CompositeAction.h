#pragma once

#include "engine/vant/action/ActionMap.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

class ActionMapper;

// An action whose value a mapper computes from its other actions once per update.
class CompositeAction : public SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(CompositeAction)

    ~CompositeAction() override;

    // Writes the pair's action on the mapper; false when nothing was set.
    virtual bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper);
    virtual void Advance(float frameTime);
    // The actions the value is computed from.
    virtual Vector<UtfString> GetInputActions() const;
};

} // namespace Vant
