#include "engine/vant/entity/EntityManager.h"

#include <cstddef>
#include <utility>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// The member containers make the manager non-standard-layout; it has no bases and no virtual
// members, so the compiler's offsets are exact.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {
namespace {

constexpr const char* kEntityManagerLocation = "engine/vant/entity/EntityManager";

} // namespace

EntityManager::EntityManager(EntityManager&& other) noexcept
    : generations(std::move(other.generations)), free_indices(other.free_indices) {}

EntityManager& EntityManager::operator=(EntityManager&& other) noexcept {
    if (this != &other) {
        generations = std::move(other.generations);
        free_indices = other.free_indices;
    }
    return *this;
}

Entity EntityManager::Create() {
    if (free_indices.size() > kReuseThreshold || (generations.size() >= Entity::kIndexCount && !free_indices.empty())) {
        const std::uint32_t index = free_indices.front();
        free_indices.pop_front();
        return Entity::Make(index, generations[index]);
    }
    if (generations.size() >= Entity::kIndexCount) {
        if (IsLoggingEnabled())
            Log("ERROR: no entity index left; every one of the 4194304 is in use", kEntityManagerLocation);
        return Entity();
    }
    generations.push_back(0);
    return Entity(static_cast<std::uint32_t>(generations.size() - 1));
}

Entity EntityManager::CreateWithHandle(Entity h) {
    const std::uint32_t index = h.GetIndex();
    if (index >= generations.size())
        generations.resize(index + 1, 0);
    for (auto it = free_indices.begin(); it != free_indices.end(); ++it) {
        if (*it == index) {
            free_indices.erase(it);
            break;
        }
    }
    generations[index] = h.GetGeneration();
    return h;
}

void EntityManager::Destroy(Entity h) {
    if (!IsAlive(h))
        return;
    const std::uint32_t index = h.GetIndex();
    generations[index] = static_cast<std::uint8_t>(generations[index] + 1);
    free_indices.push_back(index);
}

bool EntityManager::IsAlive(Entity h) const {
    return h.IsValid() && h.GetIndex() < generations.size() && generations[h.GetIndex()] == h.GetGeneration();
}

void EntityManager::ReserveAllIndices() {
    if (generations.capacity() < Entity::kIndexCount)
        generations.reserve(Entity::kIndexCount);
}

void RegisterEntityManagerType(TypeRegistry& registry) {
    Type* type = registry.GetType<EntityManager>();
    type->AddField<Deque<std::uint32_t>>("free_indices", offsetof(EntityManager, free_indices));
    type->AddField<Vector<std::uint8_t>>("generations", offsetof(EntityManager, generations));
    TypeRegistry::RefreshTypeFlags(*type);
}

VANT_QUEUE_TYPE_REGISTRATION(EntityManager, &RegisterEntityManagerType);

} // namespace Vant
