#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// Hands out command buffers to systems and plays them all back in its own update, at a point of the
// step where the executor runs it beside nothing that declares access.
class SyncPointSystem : public System {
public:
    struct BufferEntry {
        System* system;
        SharedPtr<EntityCommandBuffer> buffer;
    };

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    using System::Update;
    // Plays back every buffer handed out, in creation order.
    void Update(float dt) override;

    // A new buffer for `system` (bound to its world, the system as owner), kept until the sync point
    // goes; hand it to the system's SetCommandBuffer.
    SharedPtr<EntityCommandBuffer> CreateCommandBufferFor(System* system);
    const Vector<BufferEntry>& GetBuffers() const { return m_buffers; }

private:
    Vector<BufferEntry> m_buffers;
};

} // namespace Vant
