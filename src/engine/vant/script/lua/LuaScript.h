#pragma once

#include <mutex>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/resource/ResourceHolderBase.h"
#include "vuz/vant/resource/ResourceImpl.h"
#include "vuz/vant/script/LuaChunkSource.h"

namespace Vant {

class MemoryStream;
class TypeRegistry;

// The resource of one compiled Lua script: its bytecode in a shared memory stream, null until the first
// load and again after an unload. The stream is replaced, never written to once set, so readers may keep
// it while the script is compiled again. The name of a script read from a file is its path with forward
// slashes.
class LuaScript : public ResourceImpl<LuaScript>, public LuaChunkSource {
public:
    using ResourceImpl::ResourceImpl;

    SharedPtr<MemoryStream> GetChunk() const override;
    void SetChunk(SharedPtr<MemoryStream> chunk);

private:
    mutable std::mutex m_chunkLock;
    SharedPtr<MemoryStream> m_chunk;
};

static_assert(LuaScript::GetStaticType() == kLuaScriptResourceType);

// How reflected records refer to a script: written as the script's name (empty when none); reading looks
// the name up among the known scripts without loading it.
class LuaScriptHolder : public ResourceHolderBase {
public:
    using ResourceHolderBase::ResourceHolderBase;
};

// Files "LuaScriptHolder".
void RegisterLuaScriptHolderType(TypeRegistry& registry);

} // namespace Vant
