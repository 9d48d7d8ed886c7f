#include "engine/vant/script/lua/LuaPlugin.h"

#include "engine/vant/script/lua/LuaScript.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/script/Lua.h"

namespace Vant {
namespace {

constexpr const char* kLuaPluginLocation = "engine/vant/script/lua/LuaPlugin";

UtfString ScriptNameOf(UtfStringView path) { return PathUtils::ToForwardSlashes(UtfString(path)); }

// A fresh state for one compilation: the bytecode does not depend on it.
int CompileLuaScriptResource(const UtfString& name, SeekableStream& source, MemoryStream& bytecode) {
    LuaStateHolder state = CreateLuaState();
    return CompileLuaScript(state.get(), source, bytecode, StringHash(name));
}

} // namespace

LuaPlugin::LuaPlugin() : ResourcePlugin(LuaScript::GetStaticType(), kFlagLoadFromFile) { RegisterExtension("lua"); }

bool LuaPlugin::Parse(SeekableStream&, UtfStringView path, bool) {
    const UtfString name = ScriptNameOf(path);
    SharedPtr<LuaScript> script = MakeShared<LuaScript>(GetAllocatorCore(), UtfStringView(name));
    if (!script)
        return false;
    AddResource(script, path);
    return true;
}

bool LuaPlugin::Reparse(SeekableStream& stream, UtfStringView path) {
    const UtfString name = ScriptNameOf(path);
    SharedPtr<Resource> previous = FindResource(StringHash(name));
    if (!previous || previous->GetState() != Resource::kStateLoaded)
        return true;
    SharedPtr<LuaScript> replacement = MakeShared<LuaScript>(GetAllocatorCore(), UtfStringView(name));
    if (!replacement)
        return false;
    // The manager hands over the changed file's bytes.
    stream.Seek(0, 0);
    Load(replacement, &stream);
    replacement->ExchangeState(Resource::kStateLoaded);
    ReplaceResource(previous, replacement);
    return true;
}

bool LuaPlugin::Load(const SharedPtr<Resource>& resource, SeekableStream* stream) {
    auto* script = static_cast<LuaScript*>(resource.get());
    SharedPtr<MemoryStream> bytecode = MakeShared<MemoryStream>(GetAllocatorCore());
    if (!bytecode)
        return false;
    const UtfString& name = script->GetName();
    MemoryStream empty;
    const int status = CompileLuaScriptResource(name, stream ? *stream : empty, *bytecode);
    // Published once written: whoever holds the script may read its chunk at any time.
    script->SetChunk(bytecode);
    if (status > 0 && IsLoggingEnabled()) {
        const UtfString line = UtfString::Format("Error : Compile error in %s file.", name);
        Log(line.c_str(), kLuaPluginLocation);
    }
    if (IsLoggingEnabled()) {
        const UtfString line = UtfString::Format("LuaPlugin : Lua loaded %s", name);
        Log(line.c_str(), kLuaPluginLocation);
    }
    // Loaded whether or not it compiled: running code gets the load error from its own state.
    return true;
}

void LuaPlugin::Unload(const SharedPtr<Resource>& resource) {
    static_cast<LuaScript*>(resource.get())->SetChunk(SharedPtr<MemoryStream>());
}

void LuaPlugin::AddScriptFromSource(UtfStringView name, SeekableStream& source) {
    SharedPtr<LuaScript> script = MakeShared<LuaScript>(GetAllocatorCore(), name);
    if (!script)
        return;
    SharedPtr<MemoryStream> bytecode = MakeShared<MemoryStream>(GetAllocatorCore());
    if (!bytecode)
        return;
    script->SetChunk(bytecode);
    script->ExchangeState(Resource::kStateLoaded);
    // Failures are reported by the compilation itself.
    CompileLuaScriptResource(script->GetName(), source, *bytecode);
    AddResourceWithoutPath(script);
}

} // namespace Vant
