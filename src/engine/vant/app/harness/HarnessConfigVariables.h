#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

template <class T> class ConfigVariable;

// "headless_harness" (text, debug flag, default "boot"): the first application state of the harness
// that the library runs until the game's application exists, "boot" or "resources". Made on first
// use; the harness makes it before the configuration is read.
ConfigVariable<UtfString>& GetHeadlessHarnessVariable();

} // namespace Vant
