#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"

struct lua_State;

namespace Vant {

struct Color;
class Database;
class Entity;
class IdString;
class StringHash;
class TeamId;
class UtfString;
namespace Math {
struct Vector3;
} // namespace Math

// A new table {x, y, z} of the components.
void PushVector3(lua_State* state, const Math::Vector3& value);
// A new table holding one such table per element, at 1 to n.
void PushVector3List(lua_State* state, const Vector<Math::Vector3>& values);

// What a script gets from an event getter: one value pushed per member type. Entities, hashes and team
// ids are unsigned numbers; strings keep every byte, zeros included.
void PushLuaEventValue(lua_State* state, const Entity& value);
void PushLuaEventValue(lua_State* state, std::int32_t value);
void PushLuaEventValue(lua_State* state, std::uint32_t value);
void PushLuaEventValue(lua_State* state, std::uint16_t value);
void PushLuaEventValue(lua_State* state, float value);
void PushLuaEventValue(lua_State* state, bool value);
void PushLuaEventValue(lua_State* state, const UtfString& value);
void PushLuaEventValue(lua_State* state, const StringHash& value);
void PushLuaEventValue(lua_State* state, const TeamId& value);
// No script class of its own: the hash, as for a StringHash.
void PushLuaEventValue(lua_State* state, const IdString& value);
// No script class of its own: a new table {r, g, b, a}.
void PushLuaEventValue(lua_State* state, const Color& value);
// The "Database" object of the database; nil for none.
void PushLuaEventValue(lua_State* state, Database* value);

// The engine event classes bound, one per row of their table. Calling it also keeps their unit, and so
// their queued registrations, in a program linked from the static libraries.
int CountLuaEngineEventClasses();

// The text form of an event: "class <qualified name>:<address>".
void PushLuaEventText(lua_State* state, const char* qualifiedName, const void* address);

} // namespace Vant
