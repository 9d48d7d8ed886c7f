#pragma once

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

struct lua_State;

namespace Vant {

class LuaEntityPackedObject;
class LuaEventHandler;
class LuaObject;
class LuaPackedValue;
class LuaStateMachine;

// The persistent members of a script object, by member name hash.
using LuaStoredMembers = UnorderedMap<StringHash, LuaObject>;
using LuaStateMachineList = Vector<UniquePtr<LuaStateMachine>>;

// Packs the value at the index into `out`, its tables into the packed object's "tables". False, and `out`
// untouched, for a value without a packed form (nil, functions, threads, other user data). A string is
// kept up to its first zero byte; a table that holds itself refers back to its own handle; tables nested
// deeper than a fixed limit are left out. Such losses are logged.
bool PackLuaValue(lua_State* state, int index, LuaEntityPackedObject& packed, LuaPackedValue& out);

// Pushes the Lua value of a packed value: tables are built anew from the packed object's "tables", state
// machines are found by hash among `machines`. False, and nothing pushed, when the value gives none (a
// table handle without table, a machine hash without machine).
bool PushPackedLuaValue(lua_State* state, const LuaPackedValue& value, const LuaEntityPackedObject& packed,
                        const LuaStateMachineList& machines);

// Packs a live script object into an empty packed object: copies of its machines with no context, a
// detached copy of its handlers, and every member that has a packed form.
void PackLuaObject(const LuaStoredMembers& members, const LuaStateMachineList& machines,
                   const LuaEventHandler& handlers, LuaEntityPackedObject& packed);

// The reverse, for the object whose script value is `context`: its machines become copies of the packed
// ones bound to the context, its handlers a detached copy, and every stored value that gives a Lua value
// becomes a member under the same hash (members without one are not restored).
void RestoreLuaObject(const LuaEntityPackedObject& packed, const LuaObject& context, LuaStoredMembers& members,
                      LuaStateMachineList& machines, LuaEventHandler& handlers);

} // namespace Vant
