#pragma once

#include "vuz/vant/base/UtfStringView.h"

struct lua_State;

namespace Vant {

class TypeInstance;
class UtfString;

// The text of the viewed value as scripts read it: "float" with three decimals, "double" with six, every
// other type with a text form as values are written in text archives. False (text unchanged) without data
// or without a text form.
bool TypeInstanceToText(const TypeInstance& instance, UtfString& text);
// Parses the text into the viewed value; false, with the value unchanged, without data, without a text
// form or when the text is no value of the type.
bool TypeInstanceFromText(const TypeInstance& instance, UtfStringView text);

// The Lua class "TypeInstance" ("GetValue", "SetValue", "GetField", "__tostring").
void BindLuaTypeInstanceClass(lua_State* state);

} // namespace Vant
