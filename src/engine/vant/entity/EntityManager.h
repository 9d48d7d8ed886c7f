#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class TypeRegistry;

// Hands out and takes back the handles of one store. `generations` has one entry per index ever
// handed out: the generation a live handle of that index carries. Released indices wait in
// `free_indices` and come back only once more than 1024 are queued, so an index is reused only after
// 1024 others were released after it. No lock: the store serialises creation.
class EntityManager {
public:
    static constexpr std::uint32_t kReuseThreshold = 1024;

    EntityManager() = default;
    EntityManager(const EntityManager&) = default;
    EntityManager& operator=(const EntityManager&) = default;
    // Takes the generation table over; the source keeps its queue.
    EntityManager(EntityManager&& other) noexcept;
    EntityManager& operator=(EntityManager&& other) noexcept;

    // A new live handle. When all 2^22 indices are in use and none is queued, the invalid entity
    // and a log line: a further index would run into the generation bits.
    Entity Create();
    // Makes exactly h live: grows the table with unqueued generation-0 entries as needed, takes the
    // index out of the queue (first occurrence), overwrites its generation. Returns h.
    Entity CreateWithHandle(Entity h);
    // Ends h when it is live (its generation goes up by one, 255 wrapping to 0); ignores it otherwise.
    void Destroy(Entity h);
    bool IsAlive(Entity h) const;

    // Room for every index at once, so that the table never moves again: the store readers read
    // the generations while another thread creates.
    void ReserveAllIndices();

    const Vector<std::uint8_t>& GetGenerations() const { return generations; }
    const Deque<std::uint32_t>& GetFreeIndices() const { return free_indices; }

    // The reflected names are the field names.
    Vector<std::uint8_t> generations;
    Deque<std::uint32_t> free_indices;
};

// Files "EntityManager" with its fields "free_indices" ("Deque_uint") and "generations"
// ("Vector_uchar"), in that order. Queued at static initialisation; safe to call again.
void RegisterEntityManagerType(TypeRegistry& registry);

} // namespace Vant
