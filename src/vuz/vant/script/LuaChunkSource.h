#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class MemoryStream;

// The resource type of compiled scripts: the StringHash of "LuaScript".
constexpr TypeHash kLuaScriptResourceType = MakeTypeHash("LuaScript");

// What the module loader needs of a script resource (whose class lives with the script plugin, above this
// area): its compiled chunk, shared, never written once set; null when the script is not loaded.
class LuaChunkSource {
public:
    virtual SharedPtr<MemoryStream> GetChunk() const = 0;

protected:
    ~LuaChunkSource() = default;
};

} // namespace Vant
