#include "engine/vant/graph/navigation/GraphCostIds.h"

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Map.h"

namespace Vant {

namespace {

struct GraphCostIdTables {
    Map<std::uint32_t, std::uint32_t> idsByName;
    Map<std::uint32_t, UtfString> typeNames;
    std::uint32_t typeCount = 0;
};

// Made on first use, not at static initialisation: a process picks its allocators first.
GraphCostIdTables& GraphCostTables() {
    static GraphCostIdTables tables;
    return tables;
}

} // namespace

std::uint32_t GraphCostIds::GetOrCreateId(UtfStringView name) {
    GraphCostIdTables& tables = GraphCostTables();
    const std::uint32_t hash = StringHash::CalcHash(name);
    if (auto it = tables.idsByName.find(hash); it != tables.idsByName.end())
        return it->second;
    if (tables.typeCount >= kMaxIds)
        Abort("ms_typeCount < 32", "engine/vant/graph/navigation/GraphCostIds:26");
    const std::uint32_t id = tables.typeCount++;
    tables.typeNames[id] = UtfString(name);
    tables.idsByName[hash] = id;
    return id;
}

std::optional<std::uint32_t> GraphCostIds::FindId(UtfStringView name) {
    const GraphCostIdTables& tables = GraphCostTables();
    auto it = tables.idsByName.find(StringHash::CalcHash(name));
    if (it == tables.idsByName.end())
        return std::nullopt;
    return it->second;
}

const UtfString& GraphCostIds::GetName(std::uint32_t id) {
    const GraphCostIdTables& tables = GraphCostTables();
    auto it = tables.typeNames.find(id);
    if (it == tables.typeNames.end())
        Abort("it != ms_typeNames.end()", "engine/vant/graph/navigation/GraphCostIds:52");
    return it->second;
}

} // namespace Vant
