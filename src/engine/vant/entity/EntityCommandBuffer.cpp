#include "engine/vant/entity/EntityCommandBuffer.h"

#include "engine/vant/entity/System.h"

namespace Vant {

EntityCommandBuffer::EntityCommandBuffer(World* world) : m_world(world), m_owner(nullptr) {}

EntityCommandBuffer::EntityCommandBuffer(System* owner) : m_world(owner->GetWorld()), m_owner(owner) {}

EntityCommandBuffer::~EntityCommandBuffer() = default;

} // namespace Vant
