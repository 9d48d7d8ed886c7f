#include "marrowlance/entity/announcement/AnnouncementSystem.h"

namespace Marrowlance {

AnnouncementSystem::~AnnouncementSystem() = default;

} // namespace Marrowlance
