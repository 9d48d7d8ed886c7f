#include "marrowlance/entity/gameplay/SystemDependency.h"

#include <string>

#include "vuz/vant/base/Errors.h"

namespace Marrowlance {

void AbortMissingDependency(const char* className) {
    std::string message = "ERROR: the world has no `";
    message += className;
    message += "` for a task to wait for";
    Vant::Abort(message.c_str(), "marrowlance/entity/gameplay/SystemDependency");
}

} // namespace Marrowlance
