#include "vuz/vant/application/SplitCommandLine.h"

#include "vuz/vant/base/StringUtils.h"

namespace Vant {

Vector<UtfString> SplitCommandLine(UtfStringView commandLine) {
    Vector<UtfString> arguments;
    StringUtils::Split(arguments, commandLine, " ", true, "\"");
    return arguments;
}

} // namespace Vant
