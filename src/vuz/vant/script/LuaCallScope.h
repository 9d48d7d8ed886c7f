#pragma once

#include "vuz/vant/base/StringHash.h"

namespace Vant {

// Every call from native code into a script runs inside one of these: it pushes the script's name onto
// the calling thread's stack of running scripts (the one that reports and the developer box read) and
// pops it when the call is over. Reports name the innermost script.
class LuaCallScope {
public:
    explicit LuaCallScope(StringHash scriptName);
    ~LuaCallScope();
    LuaCallScope(const LuaCallScope&) = delete;
    LuaCallScope& operator=(const LuaCallScope&) = delete;
};

// The innermost script running on the calling thread; with none, the script that any thread pushed last
// (so a report made outside every call still names the script most likely at fault), else empty.
StringHash GetCurrentScriptName();
// Its text, "" when the name was never recorded.
const char* GetCurrentScriptText();

} // namespace Vant
