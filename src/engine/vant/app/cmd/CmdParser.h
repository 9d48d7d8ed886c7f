#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {
namespace CmdParser {

// The pieces of a console line: cut at every ";", quotes or not; empty pieces stay, so a line
// ending in ";" has an empty last piece and an empty line has none.
void SplitPieces(UtfStringView line, Vector<UtfString>& pieces);
// The tokens of a command: cut at every blank (tabs are ordinary characters), empty tokens kept; a
// token that starts with a double quote runs to the next one and loses the quotes.
void SplitCommandTokens(UtfStringView text, Vector<UtfString>& tokens);
// The same without quoting: quotes stay part of the tokens (the value of a variable).
void SplitVariableTokens(UtfStringView text, Vector<UtfString>& tokens);

void LogDuplicateCommand(UtfStringView name);

} // namespace CmdParser
} // namespace Vant
