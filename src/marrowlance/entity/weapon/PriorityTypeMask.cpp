#include "marrowlance/entity/weapon/PriorityTypeMask.h"

namespace Vant {

PriorityTypeMask::PriorityTypeMask() = default;
PriorityTypeMask::PriorityTypeMask(const PriorityTypeMask& other) = default;
PriorityTypeMask::PriorityTypeMask(PriorityTypeMask&& other) = default;
PriorityTypeMask& PriorityTypeMask::operator=(const PriorityTypeMask& other) = default;
PriorityTypeMask::~PriorityTypeMask() = default;

} // namespace Vant
