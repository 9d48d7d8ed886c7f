// Script text of any content: compiling it (as the script resources do) and loading the bytecode made of
// it (as `require` does) only ever reports errors. Nothing is run: a script may loop forever.
#include <cstddef>
#include <cstdint>

#include <lua.hpp>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/script/Lua.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vant::MemoryStream source;
    source.Write(data, static_cast<std::int64_t>(size));
    Vant::MemoryStream bytecode;
    Vant::LuaStateHolder compiler = Vant::CreateLuaState();
    const int status = Vant::CompileLuaScript(compiler.get(), source, bytecode, Vant::StringHash("fuzz/input.lua"));
    if (status == 0) {
        Vant::LuaStateHolder runner = Vant::CreateLuaState();
        if (Vant::LoadLuaBytecode(runner.get(), bytecode.GetData(), static_cast<std::size_t>(bytecode.GetSize()),
                                  "fuzz/input.lua") != 0)
            __builtin_trap(); // our own bytecode must load
        lua_settop(runner.get(), 0);
    }
    return 0;
}
