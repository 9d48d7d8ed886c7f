#include "marrowlance/entity/announcement/AnnouncementSystem.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace Marrowlance {

AnnouncementSystem::~AnnouncementSystem() = default;

} // namespace Marrowlance

// The reflected records of this directory's systems, built here once for every lookup by class.
VANT_INSTANTIATE_TYPE(Marrowlance::AnnouncementSystem);
