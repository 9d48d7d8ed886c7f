#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/resource/ResourcePlugin.h"

namespace Vant {

class SeekableStream;

// The plugin of `LuaScript` resources: one per file with the extension "lua", declared when the file is
// found, compiled to bytecode when loaded (on the loading workers, each compilation with a Lua state of its
// own), compiled into a replacement when the file changes while the script is loaded, and emptied on
// unload. Scripts are never run here. A source that does not compile is reported and still loads, with an
// empty chunk that running code fails to load.
class LuaPlugin : public ResourcePlugin {
public:
    LuaPlugin();

    bool Parse(SeekableStream& stream, UtfStringView path, bool reparse) override;
    // Only a loaded script is compiled again; its handles keep the old bytecode.
    bool Reparse(SeekableStream& stream, UtfStringView path) override;
    bool Load(const SharedPtr<Resource>& resource, SeekableStream* stream) override;
    void Unload(const SharedPtr<Resource>& resource) override;

    // Compiles Lua code that has no file (scripts inside graph nodes) into a script of that name, loaded
    // whether or not the source compiles, and adds it; a name already known keeps its script.
    void AddScriptFromSource(UtfStringView name, SeekableStream& source);
};

} // namespace Vant
