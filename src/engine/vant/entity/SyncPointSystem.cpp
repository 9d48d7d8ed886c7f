#include "engine/vant/entity/SyncPointSystem.h"

#include "engine/vant/entity/EntityCommandBuffer.h"
#include "vuz/vant/base/Allocator.h"

namespace Vant {

const char* SyncPointSystem::GetTypeName() const { return "SyncPointSystem"; }

TypeHash SyncPointSystem::GetTypeHash() const { return MakeTypeHash("SyncPointSystem"); }

void SyncPointSystem::Update(float) {
    for (BufferEntry& entry : m_buffers)
        entry.buffer->Execute();
}

SharedPtr<EntityCommandBuffer> SyncPointSystem::CreateCommandBufferFor(System* system) {
    SharedPtr<EntityCommandBuffer> buffer = MakeShared<EntityCommandBuffer>(GetAllocatorCore(), system);
    m_buffers.push_back(BufferEntry{system, buffer});
    return buffer;
}

} // namespace Vant
