#include "engine/vant/entity/DefaultEcsGroup.h"

#include <algorithm>
#include <string>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/Ecs.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/PageAllocator.h"

namespace Vant {
namespace {

constexpr const char* kDefaultEcsGroupLocation = "engine/vant/entity/EcsStorageGroup";
constexpr const char* kGetLocation = "engine/vant/entity/EcsStorageGroup:169";

std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

bool KeyLess(SharedComponentKey a, SharedComponentKey b) {
    const std::uint32_t aLow = static_cast<std::uint32_t>(a), bLow = static_cast<std::uint32_t>(b);
    if (aLow != bLow)
        return aLow < bLow;
    return (a >> 32) < (b >> 32);
}

} // namespace

DefaultEcsGroup::DefaultEcsGroup(Ecs* store, Allocator* allocator) : m_store(store), m_allocator(allocator) {}

DefaultEcsGroup::~DefaultEcsGroup() {
    PageAllocator pages;
    for (EcsChunk& chunk : m_chunks)
        pages.Free(chunk.data);
}

std::int32_t DefaultEcsGroup::ComputeLayout(const EcsColumn* columns, std::uint32_t count, std::int32_t* offsets) {
    std::uint64_t rowBytes = 0;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (columns[k].alignment > kMaxAlignment)
            return 0;
        rowBytes += columns[k].size;
    }
    if (rowBytes == 0)
        rowBytes = 1;
    // The packed layout's row count; padding for alignment may cost rows at the end of the chunk.
    for (std::uint64_t rows = kChunkSize / rowBytes; rows > 0; --rows) {
        std::uint64_t end = 0;
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint32_t alignment = columns[k].alignment ? columns[k].alignment : 1;
            end = AlignUp(static_cast<std::uint32_t>(end), alignment);
            offsets[k] = static_cast<std::int32_t>(end);
            end += rows * columns[k].size;
        }
        if (end <= kChunkSize)
            return static_cast<std::int32_t>(rows);
    }
    return 0;
}

bool DefaultEcsGroup::Init(const EcsColumn* columns, std::uint32_t count, const SharedComponentKey* keys,
                           std::uint32_t keyCount) {
    SmallVector<std::int32_t, 16> offsets;
    offsets.resize(count);
    const std::int32_t rowsPerChunk = ComputeLayout(columns, count, offsets.data());
    if (rowsPerChunk == 0)
        return false;
    m_rowsPerChunk = rowsPerChunk;

    m_signature = ComponentMask();
    m_infos.clear();
    for (std::uint32_t k = 0; k < count; ++k) {
        const ComponentInfo info{columns[k].componentId, static_cast<std::int32_t>(k), offsets[k],
                                 static_cast<std::int32_t>(columns[k].size)};
        auto at = std::lower_bound(m_infos.begin(), m_infos.end(), info.componentId,
                                   [](const ComponentInfo& e, std::int32_t id) { return e.componentId < id; });
        m_infos.insert(at, info);
        m_signature.Set(static_cast<std::uint32_t>(columns[k].componentId));
    }
    m_columnCount = static_cast<std::int32_t>(count);
    m_chunkVersions.resize(count);
    m_columnVersions.assign(count, 0u);

    for (std::uint32_t i = 0; i < keyCount; ++i)
        m_sharedKeys.push_back(keys[i]);
    std::sort(m_sharedKeys.begin(), m_sharedKeys.end(), &KeyLess);
    m_sharedKeyHash = 0;
    for (SharedComponentKey key : m_sharedKeys)
        m_sharedKeyHash ^= key;
    return true;
}

void DefaultEcsGroup::EnsureChunk(std::int32_t row) {
    const std::size_t needed = static_cast<std::size_t>(row / m_rowsPerChunk) + 1;
    while (m_chunks.size() < needed) {
        void* data = m_store->TakeChunk();
        if (!data)
            Abort("ERROR: no memory for a storage chunk", kDefaultEcsGroupLocation);
        m_chunks.push_back(
            EcsChunk{static_cast<std::int32_t>(m_chunks.size()), m_allocator, static_cast<unsigned char*>(data), 0});
        for (Vector<std::uint32_t>& versions : m_chunkVersions)
            versions.push_back(0);
    }
}

std::int32_t DefaultEcsGroup::AddEntity(Entity e) {
    const std::int32_t row = m_rowIndex.Append(e);
    EnsureChunk(row);
    const std::uint32_t chunk = static_cast<std::uint32_t>(row / m_rowsPerChunk);
    ++m_chunks[chunk].rowsUsed;
    ++m_rowCount;
    const std::uint32_t version = m_store->GetChangeVersion();
    for (std::int32_t column = 0; column < m_columnCount; ++column)
        Stamp(chunk, column, version);
    return row;
}

void DefaultEcsGroup::RemoveEntity(Entity e) {
    const EntityRowIndex::Removal removal = m_rowIndex.SwapRemove(e);
    if (removal.row < 0)
        return;
    const std::int32_t d = removal.row;
    const std::int32_t c = removal.lastRow;
    if (c != d) {
        const std::uint32_t dChunk = static_cast<std::uint32_t>(d / m_rowsPerChunk);
        const std::uint32_t cChunk = static_cast<std::uint32_t>(c / m_rowsPerChunk);
        const RowLocation hole = Locate(d);
        const RowLocation moved = Locate(c);
        for (const ComponentInfo& info : m_infos) {
            if (const ComponentManagerBase* manager = m_store->GetComponentManager(info.componentId))
                manager->Relocate(Address(hole, info), Address(moved, info));
            Vector<std::uint32_t>& versions = m_chunkVersions[info.columnIndex];
            versions[dChunk] = std::max(versions[dChunk], versions[cChunk]);
        }
        m_store->OnEntityRowChanged(m_rowIndex.GetDense()[d], c, d);
    }

    const std::size_t last = static_cast<std::size_t>(c / m_rowsPerChunk);
    --m_chunks[last].rowsUsed;
    --m_rowCount;
    if (m_chunks[last].rowsUsed == 0 && m_chunks.size() > 1) {
        m_store->ReturnChunk(m_chunks.back().data);
        m_chunks.pop_back();
        for (Vector<std::uint32_t>& versions : m_chunkVersions)
            versions.pop_back();
    }
}

const ComponentInfo* DefaultEcsGroup::LowerBound(std::int32_t componentId) const {
    const ComponentInfo* first = m_infos.data();
    return std::lower_bound(first, first + m_infos.size(), componentId,
                            [](const ComponentInfo& e, std::int32_t id) { return e.componentId < id; });
}

void DefaultEcsGroup::Stamp(std::uint32_t chunk, std::int32_t column, std::uint32_t version) {
    std::uint32_t& chunkVersion = m_chunkVersions[column][chunk];
    chunkVersion = std::max(chunkVersion, version);
    m_columnVersions[column] = std::max(m_columnVersions[column], version);
}

void* DefaultEcsGroup::GetComponentData(std::int32_t row, std::int32_t componentId, ComponentAccess access) {
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_rowCount)
        return nullptr;
    const ComponentInfo* info = LowerBound(componentId);
    if (info == m_infos.data() + m_infos.size() || info->componentId != componentId)
        return nullptr;
    if (access == ComponentAccess::Write)
        Stamp(static_cast<std::uint32_t>(row / m_rowsPerChunk), info->columnIndex, m_store->GetChangeVersion());
    return Address(row, *info);
}

void* DefaultEcsGroup::Get(std::int32_t row, std::int32_t componentId) {
    const ComponentInfo* info = LowerBound(componentId);
    if (info == m_infos.data() + m_infos.size() || info->componentId != componentId) {
        if (IsLoggingEnabled()) {
            const std::string message = "DefaultEcsGroup::Get - component id doesn't exist in component info map : " +
                                        std::to_string(componentId);
            Log(message.c_str(), kGetLocation);
        }
        return nullptr;
    }
    if (row < 0 || static_cast<std::uint32_t>(row) >= m_rowCount)
        return nullptr;
    return Address(row, *info);
}

const ComponentInfo* DefaultEcsGroup::FindColumn(std::int32_t componentId) const { return LowerBound(componentId); }

} // namespace Vant
