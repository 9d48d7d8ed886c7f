#include "engine/vant/app/cmd/CmdParser.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/StringUtils.h"

namespace Vant {
namespace CmdParser {

void SplitPieces(UtfStringView line, Vector<UtfString>& pieces) { StringUtils::Split(pieces, line, ";", false); }

void SplitCommandTokens(UtfStringView text, Vector<UtfString>& tokens) {
    StringUtils::Split(tokens, text, " ", false, "\"");
}

void SplitVariableTokens(UtfStringView text, Vector<UtfString>& tokens) {
    StringUtils::Split(tokens, text, " ", false);
}

void LogDuplicateCommand(UtfStringView name) {
    const UtfString line = UtfString("Warning: Console command already registered: ") + UtfString(name);
    Log(line.c_str(), "engine/vant/app/cmd/CmdParser");
}

} // namespace CmdParser
} // namespace Vant
