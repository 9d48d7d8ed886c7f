#pragma once

#include <functional>

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// The configuration files reach the console through these two functions until the console
// installs its own.

// Runs for each "bind" line with the key name and the command. Without a handler a "bind" line
// ends the process: the console must exist before files that bind keys are read.
using ConfigBindHandler = std::function<void(UtfStringView key, UtfStringView command)>;
void SetConfigBindHandler(ConfigBindHandler handler);
void RunConfigBindHandler(UtfStringView key, UtfStringView command);

// Appends the console's "bind" lines to the text of the application settings file.
using ConfigBindingsWriter = std::function<void(UtfString& text)>;
void SetConfigBindingsWriter(ConfigBindingsWriter writer);
void RunConfigBindingsWriter(UtfString& text);

} // namespace Vant
