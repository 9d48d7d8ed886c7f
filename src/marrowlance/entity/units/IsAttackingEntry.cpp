#include "marrowlance/entity/units/IsAttackingEntry.h"

#include "vuz/vant/base/UtfString.h"

namespace Marrowlance {

const Vant::UtfString& GetIsAttackingEntry() {
    static const Vant::UtfString entry("is_attacking");
    return entry;
}

} // namespace Marrowlance
