#pragma once

#include <cstdint>

#include "engine/vant/entity/DefaultEcsGroup.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

// Called for one row with the row's entity and the address of each queried column, in query order.
using EcsRowFunction = void (*)(void* context, Entity entity, void* const* addresses);
// Called for one chunk with its rows' entities, its used row count and the start of each queried
// column in the chunk; it walks the rows itself, from the last down to row 0.
using EcsChunkFunction = void (*)(void* context, const Entity* entities, std::uint32_t rowCount,
                                  unsigned char* const* columns);

// What the chunk visitor walks in one storage group, built per group by the query.
struct EcsChunkVisitorState {
    static constexpr std::uint32_t kMaxColumns = 5;
    static constexpr std::uint32_t kMaxFilters = 2;

    std::int32_t chunkCount = 0;
    DefaultEcsGroup* group = nullptr;
    // The group's dense entity list: row r of chunk p is entry p * rows per chunk + r.
    std::uint32_t entityCount = 0;
    const Entity* entities = nullptr;
    ComponentInfo columns[kMaxColumns] = {};
    std::uint32_t columnCount = 0;
    std::uint32_t writtenColumns = 0; // bit i: the query writes column i
    // Column indices of the filter types; -1 for a filter type the group lacks (it never passes).
    std::int32_t filterColumns[kMaxFilters] = {};
    std::uint32_t filterCount = 0;
    std::uint32_t filterVersion = 0;
    // One of the two is set; the chunk function wins.
    EcsRowFunction rowFunction = nullptr;
    EcsChunkFunction chunkFunction = nullptr;
    void* context = nullptr;
    // The store's change version when the state was built: written columns get it.
    std::uint32_t stamp = 0;
};

// A typed query as the store runs it: the types (hash, access, element size checked against each
// group's column), optional filter types with their version, and what to call.
struct EcsQueryDesc {
    const TypeHash* typeHashes = nullptr;
    const std::uint32_t* elementSizes = nullptr; // null: not checked
    std::uint32_t typeCount = 0;
    std::uint32_t writtenColumns = 0;
    const TypeHash* filterHashes = nullptr;
    std::uint32_t filterCount = 0;
    std::uint32_t filterVersion = 0;
    EcsRowFunction rowFunction = nullptr;
    EcsChunkFunction chunkFunction = nullptr;
    void* context = nullptr;
};

} // namespace Vant
