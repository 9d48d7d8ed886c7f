#include "vuz/vant/script/Lua.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <typeinfo>

#include <lua.hpp>
#include <luabind/detail/pcall.hpp>
#include <luabind/error.hpp>
#include <luabind/function.hpp>
#include <luabind/open.hpp>
#include <luabind/scope.hpp>
#include <luabind/tag_function.hpp>
#include <luabind/typeid.hpp>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/script/LuaCallScope.h"
#include "vuz/vant/script/LuaChunkSource.h"
#include "vuz/vant/script/LuaObject.h"

namespace Vant {
namespace {

constexpr const char* kLuaLocation = "vuz/vant/script/Lua";

// Report kinds of the developer box.
constexpr int kLuaReportInformation = 0;
constexpr int kLuaReportCrash = 1;
constexpr int kLuaReportError = 2;
constexpr int kLuaReportAnswerAbort = 1;

// Its address keys the state's resource manager in the state's registry.
const char g_luaResourceManagerKey = 0;

// A report inside a report (the traceback of an error fails too) must not start another.
thread_local int t_luaErrorDepth = 0;
thread_local int t_luaTracebackDepth = 0;

struct LuaLibrary {
    const char* name;
    lua_CFunction open;
};

// In this order; io, jit and ffi stay closed.
const LuaLibrary kLuaLibraries[] = {
    {"", luaopen_base},
    {LUA_LOADLIBNAME, luaopen_package},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_OSLIBNAME, luaopen_os},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_DBLIBNAME, luaopen_debug},
    {LUA_BITLIBNAME, luaopen_bit},
};

// What of the opened libraries lets a script run programs, end or reconfigure the process, change files
// or load native code. Scripts keep clock, date, time, difftime and getenv.
const char* const kLuaUnsafeOsFunctions[] = {"execute", "exit", "remove", "rename", "tmpname", "setlocale"};

void OpenLuaLibraries(lua_State* state) {
    for (const LuaLibrary& library : kLuaLibraries) {
        lua_pushcfunction(state, library.open);
        lua_pushstring(state, library.name);
        lua_call(state, 1, 0);
    }
    lua_getglobal(state, LUA_OSLIBNAME);
    for (const char* name : kLuaUnsafeOsFunctions) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
    lua_pop(state, 1);
    // The searchers of native modules find nothing, and no library is loaded by path.
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "loadlib");
    lua_pushliteral(state, "");
    lua_setfield(state, -2, "cpath");
    lua_pop(state, 1);
}

// The callbacks are process-wide: set once, whichever thread makes the first state.
void InstallLuaBindingCallbacks() {
    static std::once_flag once;
    std::call_once(once, [] {
        // This luabind pushes the callback itself as the message handler of its protected calls.
        luabind::set_pcall_callback(&LuaErrorHandler);
        luabind::set_error_callback(&OnLuaError);
        luabind::set_cast_failed_callback(&OnLuaCastFailed);
    });
}

void InstallLuaResourceLoader(lua_State* state) {
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_getfield(state, -1, "loaders");
    lua_pushcfunction(state, &LuaResourceLoader);
    lua_rawseti(state, -2, 1);
    lua_pop(state, 2);
}

// The text of the value on top: a string or a number, else empty. The value itself is not changed.
UtfString LuaTopText(lua_State* state) {
    UtfString text;
    const int type = lua_gettop(state) > 0 ? lua_type(state, -1) : LUA_TNONE;
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        lua_pushvalue(state, -1);
        std::size_t length = 0;
        const char* value = lua_tolstring(state, -1, &length);
        text.append(value, length);
        lua_pop(state, 1);
    }
    return text;
}

UtfString LuaChunkName(StringHash scriptName) {
    UtfString name("@");
    const char* text = scriptName.GetString();
    name += text ? text : "";
    return name;
}

int LoadLuaBuffer(lua_State* state, const void* data, std::size_t size, const char* chunkName, const char* mode) {
    const char* bytes = data ? static_cast<const char*>(data) : "";
    return luaL_loadbufferx(state, bytes, data ? size : 0, chunkName, mode);
}

int WriteLuaBytecode(lua_State*, const void* data, std::size_t size, void* stream) {
    const auto wanted = static_cast<std::int64_t>(size);
    // Anything but every byte stops the dump.
    return static_cast<MemoryStream*>(stream)->Write(data, wanted) == wanted ? 0 : 1;
}

UtfString DemangledTypeName(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    UtfString name(status == 0 && readable ? readable : mangled);
    std::free(readable);
    return name;
}

} // namespace

void LuaStateCloser::operator()(lua_State* state) const {
    if (state)
        lua_close(state);
}

LuaStateHolder CreateLuaState(ResourceManager* resources) {
    // LuaJIT's own allocator: its x86-64 builds refuse others unless built for 64-bit references.
    lua_State* state = luaL_newstate();
    if (!state)
        Abort("ERROR: failed to initialize LUA state!", kLuaLocation, true);
    LuaStateHolder holder(state);
    OpenLuaLibraries(state);
    InstallLuaBindingCallbacks();
    luabind::open(state);
    lua_pushlightuserdata(state, const_cast<char*>(&g_luaResourceManagerKey));
    lua_pushlightuserdata(state, resources);
    lua_rawset(state, LUA_REGISTRYINDEX);
    InstallLuaResourceLoader(state);
    luabind::module(state)[luabind::def("Assert", luabind::tag_function<bool(lua_State*, bool, const char*)>(
                                                      std::function<bool(lua_State*, bool, const char*)>(&LuaAssert)))];
    return holder;
}

ResourceManager* GetLuaResourceManager(lua_State* state) {
    lua_pushlightuserdata(state, const_cast<char*>(&g_luaResourceManagerKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    auto* resources = static_cast<ResourceManager*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return resources ? resources : ResourceManager::GetInstance();
}

int RunLuaScript(lua_State* state, MemoryStream& chunk, StringHash scriptName) {
    LuaCallScope scope(scriptName);
    const int top = lua_gettop(state);
    const UtfString name = LuaChunkName(scriptName);
    int status = ReportLuaStatus(
        state, LoadLuaBuffer(state, chunk.GetData(), static_cast<std::size_t>(chunk.GetSize()), name.c_str(), nullptr));
    if (status == 0)
        status = ReportLuaStatus(state, lua_pcall(state, 0, 0, 0));
    lua_settop(state, top);
    return status;
}

LuaObject RunLuaScriptForResult(lua_State* state, MemoryStream& chunk, StringHash scriptName) {
    LuaCallScope scope(scriptName);
    const int top = lua_gettop(state);
    const UtfString name = LuaChunkName(scriptName);
    LuaObject result;
    int status = ReportLuaStatus(
        state, LoadLuaBuffer(state, chunk.GetData(), static_cast<std::size_t>(chunk.GetSize()), name.c_str(), nullptr));
    if (status == 0)
        status = ReportLuaStatus(state, lua_pcall(state, 0, 1, 0));
    if (status == 0)
        result = LuaObject::FromTop(state, IdString(scriptName.GetHash()));
    lua_settop(state, top);
    return result;
}

int CompileLuaScript(lua_State* state, SeekableStream& source, MemoryStream& bytecode, StringHash scriptName) {
    LuaCallScope scope(scriptName);
    const int top = lua_gettop(state);
    const UtfString name = LuaChunkName(scriptName);

    source.Seek(0, 0);
    const std::int64_t size = source.GetSize();
    AllocatorCore* core = GetAllocatorCore();
    void* text = size > 0 ? core->Allocate(static_cast<std::size_t>(size)) : nullptr;
    std::int64_t length = 0;
    if (text) {
        for (std::int64_t got;
             length < size && (got = source.Read(static_cast<char*>(text) + length, size - length)) > 0;)
            length += got;
    }

    int status = 0;
    if (size > 0 && !text) {
        lua_pushfstring(state, "%s: no memory for the source", name.c_str() + 1);
        status = ReportLuaStatus(state, LUA_ERRMEM);
    } else if (length < size) {
        // Part of a script may compile, and would then pass for the whole of it.
        lua_pushfstring(state, "%s: read %d of %d bytes of the source", name.c_str() + 1, static_cast<int>(length),
                        static_cast<int>(size));
        status = ReportLuaStatus(state, LUA_ERRFILE);
    } else {
        // Text only: LuaJIT does not check bytecode, so bytecode from outside could take the process down.
        status =
            ReportLuaStatus(state, LoadLuaBuffer(state, text, static_cast<std::size_t>(length), name.c_str(), "t"));
    }
    if (status == 0) {
        // LuaJIT's dump keeps the debug information.
        status = ReportLuaStatus(state, lua_dump(state, &WriteLuaBytecode, &bytecode));
        if (status == 0)
            status =
                LoadLuaBytecode(state, bytecode.GetData(), static_cast<std::size_t>(bytecode.GetSize()), name.c_str());
    }
    if (text)
        core->Free(text);
    lua_settop(state, top);
    return status;
}

int LoadLuaBytecode(lua_State* state, const void* data, std::size_t size, const char* chunkName) {
    return ReportLuaStatus(state, LoadLuaBuffer(state, data, size, chunkName, "b"));
}

int ReportLuaStatus(lua_State* state, int status) {
    if (status == 0)
        return 0;
    UtfString message("LUA:");
    switch (status) {
    case LUA_ERRSYNTAX:
        message += " SyntaxError";
        break;
    case LUA_ERRMEM:
        message += " Memory allocation error";
        break;
    case LUA_ERRERR:
        message += " Error while handling error";
        break;
    default:
        message += " Unknown error";
        break;
    }
    const char* scriptName = GetCurrentScriptText();
    UtfString detail(scriptName);
    detail += "\n";
    detail += LuaTopText(state);
    detail += "\n";
    const UtfString traceback = GetLuaTraceback(state);
    if (!traceback.empty()) {
        detail += traceback;
        detail += "\n";
    }

    if (GetShowAssertDialog()) {
        if (Assert(kLuaReportError, message.c_str(), detail.c_str(), scriptName) == kLuaReportAnswerAbort)
            Abort(message.c_str(), nullptr, false);
    } else if (GetShowCrashDialog()) {
        Assert(kLuaReportCrash, message.c_str(), detail.c_str(), scriptName);
        Abort(message.c_str(), nullptr, false);
    } else {
        message += "\n";
        message += detail;
        Log(message.c_str(), kLuaLocation);
    }
    return status;
}

UtfString GetLuaTraceback(lua_State* state) {
    UtfString traceback;
    // debug.traceback failing inside the report of its own failure: no traceback the second time.
    if (t_luaTracebackDepth > 0)
        return traceback;
    ++t_luaTracebackDepth;
    const int top = lua_gettop(state);
    lua_getglobal(state, LUA_DBLIBNAME);
    if (lua_istable(state, -1))
        lua_getfield(state, -1, "traceback");
    else
        lua_pushnil(state);
    lua_remove(state, -2);
    if (luabind::detail::pcall(state, 0, 1) != 0) {
        OnLuaError(state);
    } else if (lua_type(state, -1) != LUA_TSTRING) {
        OnLuaCastFailed(state, luabind::type_id(typeid(UtfString)));
        // As luabind does after a failed cast.
        std::terminate();
    } else {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        traceback.append(text, length);
    }
    lua_settop(state, top);
    --t_luaTracebackDepth;
    return traceback;
}

bool LuaAssert(lua_State* state, bool condition, const char* message) {
    if (condition)
        return true;
    UtfString text("LUA SCRIPT: ");
    text += GetCurrentScriptText();
    text += "\nASSERTION FAILED: ";
    text += message ? message : "";
    const UtfString traceback = GetLuaTraceback(state);
    Assert(kLuaReportInformation, text.c_str(), traceback.c_str(), nullptr);
    return false;
}

int LuaErrorHandler(lua_State* state) { OnLuaError(state); }

void OnLuaError(lua_State* state) {
    if (t_luaErrorDepth++ > 0)
        Abort("LUA CRASH: a Lua error while a Lua error was being reported", "", false);
    UtfString message("LUA SCRIPT: ");
    message += GetCurrentScriptText();
    message += "\nLUA ERROR: ";
    message += LuaTopText(state);
    const UtfString traceback = GetLuaTraceback(state);
    if (GetShowCrashDialog()) {
        Assert(kLuaReportCrash, message.c_str(), traceback.c_str(), GetCurrentScriptText());
    } else {
        UtfString line("CRASH: ");
        line += message;
        line += "\n";
        line += traceback;
        Log(line.c_str(), kLuaLocation);
    }
    message += traceback;
    UtfString line("LUA CRASH: ");
    line += message;
    Log(line.c_str(), kLuaLocation, true);
    Abort(message.c_str(), "", false);
}

void OnLuaCastFailed(lua_State*, const luabind::type_id& type) {
    UtfString message("LUA SCRIPT:\n");
    message += GetCurrentScriptText();
    message += "\nLUA CAST FAILED:\n";
    message += DemangledTypeName(type.name().c_str());
    // The process ends right after.
    Log(message.c_str(), kLuaLocation, true);
}

int LuaResourceLoader(lua_State* state) {
    std::size_t length = 0;
    const char* name = luaL_checklstring(state, 1, &length);
    ResourceManager* resources = GetLuaResourceManager(state);
    const StringHash nameHash(StringHash::CalcHash(UtfStringView(name, length)));
    SharedPtr<Resource> resource;
    if (resources)
        resource = resources->GetResource(nameHash, kLuaScriptResourceType, true);
    if (!resource) {
        lua_pushlstring(state, name, length);
        return 1;
    }
    // Read in place, not through the stream's position: several states may load one script at once.
    const auto* source = dynamic_cast<const LuaChunkSource*>(resource.get());
    const SharedPtr<MemoryStream> chunk = source ? source->GetChunk() : SharedPtr<MemoryStream>();
    if (chunk)
        LoadLuaBytecode(state, chunk->GetData(), static_cast<std::size_t>(chunk->GetSize()), name);
    else
        LoadLuaBytecode(state, nullptr, 0, name);
    return 1;
}

} // namespace Vant
