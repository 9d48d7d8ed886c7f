#pragma once

#include <cstdint>

#include "engine/vant/entity/ComponentAccess.h"
#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/EntityRowIndex.h"
#include "engine/vant/entity/SharedComponentKey.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class Allocator;
class Ecs;

// One column of a storage group: entries sorted by component id.
struct ComponentInfo {
    std::int32_t componentId;
    std::int32_t columnIndex; // position among the group's ids, ascending; indexes the versions
    std::int32_t offset;      // bytes from the start of a chunk to the column's first element
    std::int32_t size;        // bytes of one element
};

// A 16384-byte block of a group's rows, from the page allocator through the store.
struct EcsChunk {
    std::int32_t chunkIndex;
    Allocator* allocator;
    unsigned char* data;
    std::uint32_t rowsUsed;
};

// What a group is built from: one entry per component, in ascending id order.
struct EcsColumn {
    std::int32_t componentId;
    std::uint32_t size;
    std::uint32_t alignment;
};

// The component data of every entity with one signature and one set of shared keys. Rows are
// dense: an entity is added at the end and removed by moving the last row into its place. Each
// chunk holds rows-per-chunk rows, one column per component in ascending id order; a column starts
// where the one before it ends, moved up to its type's alignment (one row fewer per chunk when that
// padding no longer fits). Each column has a change version per chunk and one for the group.
// No locks: structural changes belong to the store's owner (see Ecs).
class DefaultEcsGroup {
public:
    static constexpr std::uint32_t kChunkSize = 16384;
    // Chunks are page-aligned; no column alignment beyond a page is possible.
    static constexpr std::uint32_t kMaxAlignment = 4096;

    DefaultEcsGroup(Ecs* store, Allocator* allocator);
    ~DefaultEcsGroup();
    DefaultEcsGroup(const DefaultEcsGroup&) = delete;
    DefaultEcsGroup& operator=(const DefaultEcsGroup&) = delete;

    // Rows per chunk for the columns (ascending ids) and each column's offset; 0 when not even one
    // row fits a chunk (a row over 16384 bytes, or an alignment over a page).
    static std::int32_t ComputeLayout(const EcsColumn* columns, std::uint32_t count, std::int32_t* offsets);

    // Sets up the empty group; false (and nothing set) when the layout gives no row.
    bool Init(const EcsColumn* columns, std::uint32_t count, const SharedComponentKey* keys, std::uint32_t keyCount);

    // Appends e, making its chunk when needed, and stamps every column of that chunk; returns the row.
    std::int32_t AddEntity(Entity e);
    // Takes e's row out. Its data must already be destroyed or moved out. The last row's components
    // are relocated into the hole (moved, then ended at their old place) and the store hears
    // of that row's new place. An emptied last chunk goes back to the store unless it is the first.
    void RemoveEntity(Entity e);

    // Address of a component of a row, or null when the group lacks the id; a write stamps it.
    void* GetComponentData(std::int32_t row, std::int32_t componentId, ComponentAccess access);
    // The same without stamping, and with a log line when the group lacks the id.
    void* Get(std::int32_t row, std::int32_t componentId);
    // The column of an id of the signature; for another id one past the last of GetComponentInfos().
    const ComponentInfo* FindColumn(std::int32_t componentId) const;
    // handler(id, address) for each of e's columns whose id is in the mask, in ascending id order.
    template <class Fn> void VisitComponents(Entity e, Fn&& handler, const ComponentMask& mask) {
        const std::int32_t row = m_rowIndex.RowOf(e);
        for (const ComponentInfo& info : m_infos)
            if (mask.Test(static_cast<std::uint32_t>(info.componentId)))
                handler(info.componentId, Get(row, info.componentId));
    }
    // Where a row's element of one of this group's columns lies; no checks, no stamp.
    void* Address(std::int32_t row, const ComponentInfo& info) const { return Address(Locate(row), info); }
    // A row as its chunk's data and its place in the chunk, for several columns of one row.
    struct RowLocation {
        unsigned char* chunkData;
        std::ptrdiff_t rowInChunk;
    };
    RowLocation Locate(std::int32_t row) const {
        const std::int32_t chunk = row / m_rowsPerChunk;
        return RowLocation{m_chunks[static_cast<std::size_t>(chunk)].data,
                           static_cast<std::ptrdiff_t>(row - chunk * m_rowsPerChunk)};
    }
    static void* Address(const RowLocation& location, const ComponentInfo& info) {
        return location.chunkData + info.offset + location.rowInChunk * info.size;
    }
    // Raises a column's version in a chunk and in the group to `version` unless they are above it.
    void StampColumn(std::uint32_t chunk, std::int32_t column, std::uint32_t version) { Stamp(chunk, column, version); }
    // Makes the chunks up to the row's exist.
    void EnsureChunk(std::int32_t row);

    const ComponentMask& GetSignature() const { return m_signature; }
    const SmallVector<SharedComponentKey, 2>& GetSharedKeys() const { return m_sharedKeys; }
    std::uint64_t GetSharedKeyHash() const { return m_sharedKeyHash; }
    const Vector<EcsChunk>& GetChunks() const { return m_chunks; }
    const EntityRowIndex& GetRowIndex() const { return m_rowIndex; }
    const Vector<Entity>& GetEntities() const { return m_rowIndex.GetDense(); }
    const Vector<ComponentInfo>& GetComponentInfos() const { return m_infos; }
    // By column index, then by chunk index.
    const Vector<Vector<std::uint32_t>>& GetChunkVersions() const { return m_chunkVersions; }
    const Vector<std::uint32_t>& GetColumnVersions() const { return m_columnVersions; }
    std::int32_t GetRowsPerChunk() const { return m_rowsPerChunk; }
    std::int32_t GetColumnCount() const { return m_columnCount; }
    std::uint32_t GetRowCount() const { return m_rowCount; }
    Ecs* GetStore() const { return m_store; }

private:
    void Stamp(std::uint32_t chunk, std::int32_t column, std::uint32_t version);
    const ComponentInfo* LowerBound(std::int32_t componentId) const;

    SmallVector<SharedComponentKey, 2> m_sharedKeys;
    std::uint64_t m_sharedKeyHash = 0;
    ComponentMask m_signature;
    Ecs* m_store;
    Allocator* m_allocator;
    Vector<EcsChunk> m_chunks;
    EntityRowIndex m_rowIndex;
    Vector<ComponentInfo> m_infos;
    Vector<Vector<std::uint32_t>> m_chunkVersions;
    Vector<std::uint32_t> m_columnVersions;
    std::int32_t m_rowsPerChunk = 0;
    std::int32_t m_columnCount = 0;
    std::uint32_t m_rowCount = 0;
};

} // namespace Vant
