#include "vuz/vant/script/LuaCallScope.h"

#include "vuz/vant/base/ScriptNameStack.h"

namespace Vant {

LuaCallScope::LuaCallScope(StringHash scriptName) { ScriptNameStack::Push(scriptName.GetHash()); }

LuaCallScope::~LuaCallScope() { ScriptNameStack::Pop(); }

StringHash GetCurrentScriptName() { return StringHash(ScriptNameStack::GetCurrent()); }

const char* GetCurrentScriptText() {
    const char* text = GetCurrentScriptName().GetString();
    return text ? text : "";
}

} // namespace Vant
