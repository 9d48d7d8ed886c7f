#include "engine/vant/entity/WorldCustomizer.h"

namespace Vant {

WorldCustomizer::~WorldCustomizer() = default;

void WorldCustomizer::Attach(World&) {}

void WorldCustomizer::SetParent(World&, Entity, Entity, StringHash) {}

void WorldCustomizer::AttachFromTemplate(World&, Entity, Entity, const EntityTemplate&) {}

void WorldCustomizer::GetChildren(World&, Entity, Vector<Entity>&, bool) {}

Entity WorldCustomizer::GetParent(World&, Entity) { return Entity(); }

void WorldCustomizer::FilterEntitiesByType(World&, Vector<Entity>&, const Vector<Entity>&, std::uint64_t) {}

void WorldCustomizer::FindEntitiesByType(World&, Vector<Entity>&, std::uint64_t) {}

} // namespace Vant
