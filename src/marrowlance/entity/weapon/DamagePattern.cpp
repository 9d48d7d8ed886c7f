#include "marrowlance/entity/weapon/DamagePattern.h"

namespace Marrowlance {

DamagePattern::DamagePattern() = default;
DamagePattern::DamagePattern(const DamagePattern& other) = default;
DamagePattern::DamagePattern(DamagePattern&& other) = default;
DamagePattern& DamagePattern::operator=(const DamagePattern& other) = default;
DamagePattern::~DamagePattern() = default;

} // namespace Marrowlance
