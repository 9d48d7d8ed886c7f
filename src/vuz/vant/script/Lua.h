#pragma once

#include <cstddef>
#include <memory>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"

struct lua_State;

namespace luabind {
class type_id;
} // namespace luabind

namespace Vant {

class LuaObject;
class MemoryStream;
class ResourceManager;
class SeekableStream;

// The Lua states of the engine (LuaJIT with luabind), and what becomes of a script's failures. Scripts are
// outside input: a load or compile error is reported (log, or the assertion box when "show_assert_dialog"
// or "show_crash_dialog" is set) and the program goes on; a run-time error inside a call that native code
// makes through luabind ends the program with a crash report ("LUA CRASH"). A state is used by one thread
// at a time.

// Closes the state when its holder goes.
struct LuaStateCloser {
    void operator()(lua_State* state) const;
};
using LuaStateHolder = std::unique_ptr<lua_State, LuaStateCloser>;

// A state with the libraries base, package, table, os, string, math, debug and bit (not io, jit nor ffi;
// nothing that runs programs, ends the process, changes files or loads native code), luabind, the global
// `Assert`, and `require` asking the script resources first. `require` and `ResourceExists` ask
// `resources`; null means the process's resource manager at the time of the call. Never empty: a state
// that cannot be made is fatal.
LuaStateHolder CreateLuaState(ResourceManager* resources = nullptr);
// The resource manager that the state's `require` asks (null: the process's).
ResourceManager* GetLuaResourceManager(lua_State* state);

// Loads the whole stream (text or bytecode) as the chunk "@" + the script's name, and calls it
// unprotected by the crash path. Returns the Lua status: 0 on success, else the status reported.
int RunLuaScript(lua_State* state, MemoryStream& chunk, StringHash scriptName);
// The same; the chunk's one result as a registry-held object, the nil object after any failure.
LuaObject RunLuaScriptForResult(lua_State* state, MemoryStream& chunk, StringHash scriptName);
// Compiles source text (never bytecode: that is refused as a syntax error) into bytecode with its debug
// information, appended to `bytecode`, and checks that the bytecode loads. Returns the Lua status.
int CompileLuaScript(lua_State* state, SeekableStream& source, MemoryStream& bytecode, StringHash scriptName);
// Loads compiled bytecode (never text) under the chunk name, reporting a failure. Returns the Lua status;
// the chunk, or the error, is left on the stack.
int LoadLuaBytecode(lua_State* state, const void* data, std::size_t size, const char* chunkName);

// Reports a failed status as "LUA:" + its kind, with the current script's name, the error value on top of
// the stack (which stays there) and a traceback. Returns the status.
int ReportLuaStatus(lua_State* state, int status);
// debug.traceback() of the state, called through luabind's protected call.
UtfString GetLuaTraceback(lua_State* state);

// The global `Assert(condition, message)`: false raises an information report naming the script, with a
// traceback, and returns false.
bool LuaAssert(lua_State* state, bool condition, const char* message);
// luabind's message handler of its protected calls, and its error callback: the "LUA CRASH" path. Never
// returns.
int LuaErrorHandler(lua_State* state);
[[noreturn]] void OnLuaError(lua_State* state);
// luabind's cast-failure callback: logs "LUA CAST FAILED" and returns; luabind then ends the process.
void OnLuaCastFailed(lua_State* state, const luabind::type_id& type);
// The first searcher of `require`: the script resource named by the module name, else that name (which
// `require` adds to its not-found message before it tries the file searchers).
int LuaResourceLoader(lua_State* state);

} // namespace Vant
