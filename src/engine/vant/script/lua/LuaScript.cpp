#include "engine/vant/script/lua/LuaScript.h"

#include <utility>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/resource/ResourceSerialization.h"

namespace Vant {

SharedPtr<MemoryStream> LuaScript::GetChunk() const {
    std::lock_guard<std::mutex> guard(m_chunkLock);
    return m_chunk;
}

void LuaScript::SetChunk(SharedPtr<MemoryStream> chunk) {
    SharedPtr<MemoryStream> previous;
    {
        std::lock_guard<std::mutex> guard(m_chunkLock);
        previous = std::exchange(m_chunk, std::move(chunk));
    }
    // The previous stream, when this was its last holder, goes outside the lock.
}

void RegisterLuaScriptHolderType(TypeRegistry& registry) {
    RegisterResourceHolderType<LuaScriptHolder, LuaScript>(registry);
}

VANT_QUEUE_TYPE_REGISTRATION(LuaScriptHolder, &RegisterLuaScriptHolderType);

} // namespace Vant
