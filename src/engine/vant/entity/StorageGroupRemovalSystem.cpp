#include "engine/vant/entity/StorageGroupRemovalSystem.h"

#include "engine/vant/entity/World.h"

namespace Vant {

namespace {
constexpr int kStorageGroupRemovalProbes = 3;
} // namespace

const char* StorageGroupRemovalSystem::GetTypeName() const { return "StorageGroupRemovalSystem"; }

TypeHash StorageGroupRemovalSystem::GetTypeHash() const { return MakeTypeHash("StorageGroupRemovalSystem"); }

void StorageGroupRemovalSystem::Update(float, SystemExecutionContext&) {
    if (m_world)
        m_world->GetEcs().RemoveEmptyStorageGroups(kStorageGroupRemovalProbes);
}

} // namespace Vant
