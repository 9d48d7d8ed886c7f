#include "marrowlance/entity/tamskpoint/TamskPointSystem.h"

namespace Marrowlance {

TamskPointSystem::~TamskPointSystem() = default;

} // namespace Marrowlance
