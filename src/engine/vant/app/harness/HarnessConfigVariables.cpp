#include "engine/vant/app/harness/HarnessConfigVariables.h"

#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

ConfigVariable<UtfString>& GetHeadlessHarnessVariable() {
    static ConfigVariable<UtfString> variable("headless_harness", kConfigFlagDebug, UtfString("boot"));
    return variable;
}

} // namespace Vant
