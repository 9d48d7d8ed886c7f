#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The argument vector of a command line: tokens separated by blanks (runs of blanks count as one,
// none at the ends), a part in double quotes kept whole with its blanks and without the quotes.
// An empty part ("") gives no token, and a quote inside a token is an ordinary character.
Vector<UtfString> SplitCommandLine(UtfStringView commandLine);

} // namespace Vant
