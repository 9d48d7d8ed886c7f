#include "engine/vant/action/ActionMap.h"

#include "engine/vant/action/CompositeAction.h"

namespace Vant {

ActionMap::ActionMap() : mouse_axis_action_names(2), mouse_absolute_action_names(2) {}

ActionMap::ActionMap(const ActionMap& other) = default;

ActionMap& ActionMap::operator=(const ActionMap& other) = default;

ActionMap::~ActionMap() = default;

} // namespace Vant
