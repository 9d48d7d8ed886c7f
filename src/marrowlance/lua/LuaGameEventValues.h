#pragma once

struct lua_State;

namespace Marrowlance {

class ResourceBasket;

// A basket has no script class and nothing to read yet: scripts get nil. Found by the getters through
// the basket's namespace.
void PushLuaEventValue(lua_State* state, const ResourceBasket& value);

// The game event classes bound, one per row of their table, by part. Calling them also keeps the binding
// units, and so their queued registrations, in a program linked from the static libraries.
int CountLuaGameEventClasses1();
int CountLuaGameEventClasses2();
int CountLuaGameEventClasses3();
int CountLuaGameEventClasses();

} // namespace Marrowlance
