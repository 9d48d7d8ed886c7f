#include "engine/vant/action/CompositeAction.h"

namespace Vant {

CompositeAction::~CompositeAction() = default;

bool CompositeAction::Evaluate(const ActionMap::CompositePair&, ActionMapper&) { return false; }

void CompositeAction::Advance(float) {}

Vector<UtfString> CompositeAction::GetInputActions() const { return {}; }

} // namespace Vant
