#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// The user folder of a named application: the user's documents folder ($XDG_DOCUMENTS_DIR, else
// $HOME/Documents) joined with the name. Empty when neither variable is set or the name is empty.
UtfString ComputeApplicationUserFolder(UtfStringView applicationName);

// Computes the folder once, creates it when missing and makes it the user folder of the log and
// the crash reports. An empty name, or a folder that cannot be created, keeps the temporary folder.
// Returns whether the application's folder is now in use.
bool SetApplicationUserFolder(UtfStringView applicationName);

} // namespace Vant
