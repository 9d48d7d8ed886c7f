#include "engine/vant/entity/EcsChunkVisitor.h"

#include <algorithm>
#include <string>

#include "engine/vant/entity/Ecs.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

namespace {

constexpr const char* kChunkVisitorLocation = "engine/vant/entity/Ecs";

std::int32_t ChunkVisitorIdOf(ComponentIdRegistry& ids, TypeHash hash) {
    const std::uint32_t id = ids.GetOrAddId(hash);
    ComponentMask::Of(id); // the limit check
    return static_cast<std::int32_t>(id);
}

bool ChunkVisitorFilterPasses(const EcsChunkVisitorState& state, std::size_t chunk) {
    const Vector<Vector<std::uint32_t>>& versions = state.group->GetChunkVersions();
    for (std::uint32_t f = 0; f < state.filterCount; ++f) {
        const std::int32_t column = state.filterColumns[f];
        if (column >= 0 && versions[static_cast<std::size_t>(column)][chunk] > state.filterVersion)
            return true;
    }
    return false;
}

} // namespace

void Ecs::RunQuery(const EcsQueryDesc& query) {
    if (query.typeCount == 0 || query.typeCount > EcsChunkVisitorState::kMaxColumns ||
        query.filterCount > EcsChunkVisitorState::kMaxFilters)
        Abort("ERROR: a query names 1 to 5 types and at most 2 filter types", kChunkVisitorLocation);
    ComponentMask signature;
    std::size_t fewest = static_cast<std::size_t>(-1);
    for (std::uint32_t i = 0; i < query.typeCount; ++i) {
        const std::int32_t id = ChunkVisitorIdOf(m_componentIds, query.typeHashes[i]);
        signature.Set(static_cast<std::uint32_t>(id));
        const Vector<DefaultEcsGroup*>* list = GetGroupsWithComponent(id);
        fewest = std::min(fewest, list ? list->size() : 0);
    }
    for (std::uint32_t f = 0; f < query.filterCount; ++f)
        ChunkVisitorIdOf(m_componentIds, query.filterHashes[f]);
    if (fewest == 0)
        return;

    // The query's one allocation: its list of groups, sized for the shortest candidate list.
    Vector<DefaultEcsGroup*> groups;
    groups.reserve(fewest);
    CollectGroups(groups, signature, ComponentMask());
    for (DefaultEcsGroup* group : groups) {
        EcsChunkVisitorState state;
        const Vector<Entity>& entities = group->GetEntities();
        state.entities = entities.data();
        state.entityCount = static_cast<std::uint32_t>(entities.size());
        if (!state.entities && state.entityCount != 0)
            Abort("ERROR: a storage group's entity list has rows but no storage", kChunkVisitorLocation);
        state.group = group;
        state.chunkCount = static_cast<std::int32_t>(group->GetChunks().size());
        state.stamp = GetChangeVersion();
        state.columnCount = query.typeCount;
        state.writtenColumns = query.writtenColumns;
        for (std::uint32_t i = 0; i < query.typeCount; ++i) {
            const std::int32_t id = ChunkVisitorIdOf(m_componentIds, query.typeHashes[i]);
            const ComponentInfo& info = *group->FindColumn(id);
            if (query.elementSizes && static_cast<std::uint32_t>(info.size) != query.elementSizes[i]) {
                const std::string message = "ERROR: a query reads elements of " +
                                            std::to_string(query.elementSizes[i]) + " bytes from component id " +
                                            std::to_string(id) + " stored with " + std::to_string(info.size);
                Abort(message.c_str(), kChunkVisitorLocation);
            }
            state.columns[i] = info;
        }
        state.filterCount = query.filterCount;
        state.filterVersion = query.filterVersion;
        for (std::uint32_t f = 0; f < query.filterCount; ++f) {
            const std::int32_t id = ChunkVisitorIdOf(m_componentIds, query.filterHashes[f]);
            const ComponentInfo* info = group->FindColumn(id);
            const bool held = info != group->GetComponentInfos().data() + group->GetComponentInfos().size();
            state.filterColumns[f] = held ? info->columnIndex : -1;
        }
        state.rowFunction = query.rowFunction;
        state.chunkFunction = query.chunkFunction;
        state.context = query.context;
        ForEachInChunkRange(nullptr, 0, state.chunkCount, state);
    }
}

void Ecs::ForEachInChunkRange(void*, std::int32_t first, std::int32_t end, EcsChunkVisitorState& state) {
    const Vector<EcsChunk>& chunks = state.group->GetChunks();
    const std::uint32_t rowsPerChunk = static_cast<std::uint32_t>(state.group->GetRowsPerChunk());
    unsigned char* bases[EcsChunkVisitorState::kMaxColumns];
    void* addresses[EcsChunkVisitorState::kMaxColumns];
    for (std::int32_t k = first; k < end; ++k) {
        const std::size_t c = static_cast<std::size_t>(state.chunkCount - 1 - k);
        const EcsChunk& chunk = chunks[c];
        if (chunk.rowsUsed == 0)
            continue;
        if (state.filterCount != 0 && !ChunkVisitorFilterPasses(state, c))
            continue;
        const std::size_t firstRow = c * rowsPerChunk;
        if (firstRow >= state.entityCount || firstRow + chunk.rowsUsed > state.entityCount)
            Abort("ERROR: a storage chunk holds rows beyond its group's entity list", kChunkVisitorLocation);
        for (std::uint32_t i = 0; i < state.columnCount; ++i)
            bases[i] = chunk.data + state.columns[i].offset;
        const Entity* entities = state.entities + firstRow;
        if (state.chunkFunction) {
            state.chunkFunction(state.context, entities, chunk.rowsUsed, bases);
        } else {
            for (std::uint32_t row = chunk.rowsUsed; row-- > 0;) {
                for (std::uint32_t i = 0; i < state.columnCount; ++i)
                    addresses[i] =
                        bases[i] + static_cast<std::size_t>(row) * static_cast<std::size_t>(state.columns[i].size);
                state.rowFunction(state.context, entities[row], addresses);
            }
        }
        for (std::uint32_t i = 0; i < state.columnCount; ++i)
            if (state.writtenColumns & (1u << i))
                state.group->StampColumn(static_cast<std::uint32_t>(c), state.columns[i].columnIndex, state.stamp);
    }
}

} // namespace Vant
