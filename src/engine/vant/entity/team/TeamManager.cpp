#include "engine/vant/entity/team/TeamManager.h"

#include <cstddef>
#include <utility>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {

namespace {

constexpr const char* kTeamManagerLocation = "engine/vant/entity/team/TeamManager";
// Relation ids are 8 bits: past this an id would name two relations, so later ones are refused.
constexpr std::uint32_t kMaxTeamRelations = 256;
constexpr std::int64_t kRelationStreamCapacity = 65536;

// Cells as views into the line; the empty cell after a trailing separator is an empty view too.
using TeamCells = Vector<UtfStringView>;

void AppendTeamCell(void* context, const char* begin, std::size_t size) {
    static_cast<TeamCells*>(context)->push_back(begin ? UtfStringView(begin, size) : UtfStringView("", 0));
}

void SplitTeamCells(TeamCells& out, UtfStringView text, const char* separator) {
    out.clear();
    StringUtils::SplitBytes(text, UtfStringView(separator, 1), false, UtfStringView(), &AppendTeamCell, &out);
}

// Line 0: the file as a whole.
void ReportRelationProblem(UtfStringView path, std::uint32_t line, const UtfString& what) {
    const UtfString message = line == 0 ? UtfString::Format("ERROR: relation file \"%s\": %s", UtfString(path), what)
                                        : UtfString::Format("ERROR: relation file \"%s\" line %u: %s", UtfString(path),
                                                            static_cast<unsigned>(line), what);
    Log(message.c_str(), kTeamManagerLocation);
}

} // namespace

TeamRelation::TeamRelation() : relation_set(TeamId::kMaxTeams, EMPTY_TEAM) {}

TeamManager::TeamManager() : m_hierarchicalTeamMasks(TeamId::kMaxTeams, EMPTY_TEAM) {
    m_freeTeamIds.reserve(TeamId::kMaxTeams);
    for (std::uint32_t id = 0; id < TeamId::kMaxTeams; ++id)
        m_freeTeamIds.push_back(TeamId(id));
}

TeamManager::TeamManager(TeamManager&& other) noexcept = default;
TeamManager& TeamManager::operator=(TeamManager&& other) noexcept = default;
TeamManager::~TeamManager() = default;

TeamManager& TeamManager::GetDefault() {
    static TeamManager manager;
    return manager;
}

TeamId TeamManager::RegisterTeam(UtfStringView name) {
    // Registered with its text: saved managers write name hashes as their names.
    const StringHash hash(name);
    if (m_hashToTeamId.count(hash) != 0 || m_freeTeamIds.empty())
        return TeamId();
    const TeamId id = m_freeTeamIds.front();
    m_freeTeamIds.erase(m_freeTeamIds.begin());
    m_hashToTeamId.emplace(hash, id);
    m_teamIdToName.emplace(id, UtfString(name));
    m_naturalOrder.push_back(id);
    if (id.GetValue() < m_hierarchicalTeamMasks.size())
        m_hierarchicalTeamMasks[id.GetValue()] = id.ToMask();
    return id;
}

TeamId TeamManager::GetOrRegisterTeamId(UtfStringView name) {
    const TeamId id = GetTeamId(name);
    return id.IsValid() ? id : RegisterTeam(name);
}

TeamId TeamManager::GetTeamId(UtfStringView name) const {
    const auto found = m_hashToTeamId.find(StringHash(StringHash::CalcHash(name)));
    return found != m_hashToTeamId.end() ? found->second : TeamId();
}

const UtfString* TeamManager::GetTeamName(TeamId id) const {
    const auto found = m_teamIdToName.find(id);
    return found != m_teamIdToName.end() ? &found->second : nullptr;
}

TeamMask TeamManager::GetHierarchicalTeamMask(TeamId id) const {
    return id.GetValue() < m_hierarchicalTeamMasks.size() ? m_hierarchicalTeamMasks[id.GetValue()] : EMPTY_TEAM;
}

TeamMask TeamManager::GetTeamMask(UtfStringView names) const {
    TeamCells parts;
    SplitTeamCells(parts, names, "|");
    TeamMask mask = EMPTY_TEAM;
    for (UtfStringView part : parts)
        mask |= GetTeamId(part).ToMask();
    return mask;
}

TeamRelation* TeamManager::RegisterRelation(UtfStringView name) {
    const StringHash hash(name);
    if (m_relationHashToId.count(hash) != 0 || m_relationCounter >= kMaxTeamRelations)
        return nullptr;
    const auto id = static_cast<std::uint8_t>(m_relationCounter & 0xFFu);
    TeamRelation relation;
    relation.relation_id = id;
    relation.relation_name = UtfString(name);
    TeamRelation& stored = m_relations.insert_or_assign(id, std::move(relation)).first->second;
    m_relationHashToId.emplace(hash, id);
    ++m_relationCounter;
    return &stored;
}

TeamRelation* TeamManager::GetRelation(std::uint8_t relationId) {
    const auto found = m_relations.find(relationId);
    return found != m_relations.end() ? &found->second : nullptr;
}

const TeamRelation* TeamManager::GetRelation(std::uint8_t relationId) const {
    const auto found = m_relations.find(relationId);
    return found != m_relations.end() ? &found->second : nullptr;
}

Optional<std::uint8_t> TeamManager::GetRelationId(UtfStringView name) const {
    const auto found = m_relationHashToId.find(StringHash(StringHash::CalcHash(name)));
    if (found == m_relationHashToId.end())
        return none;
    return found->second;
}

const TeamRelation* TeamManager::GetRelationByName(UtfStringView name) const {
    const Optional<std::uint8_t> id = GetRelationId(name);
    return id ? GetRelation(*id) : nullptr;
}

bool TeamManager::HasRelation(StringHash relationName, TeamId team, TeamId other) const {
    if (!team.IsValid() || !other.IsValid())
        return false;
    const auto id = m_relationHashToId.find(relationName);
    if (id == m_relationHashToId.end())
        return false;
    const TeamRelation* relation = GetRelation(id->second);
    if (!relation || team.GetValue() >= relation->relation_set.size())
        return false;
    return (relation->relation_set[team.GetValue()] & other.ToMask()) != 0;
}

void TeamManager::RebuildFreeTeamIds() {
    m_freeTeamIds.clear();
    for (std::uint32_t id = 0; id < TeamId::kMaxTeams; ++id)
        if (m_teamIdToName.count(TeamId(id)) == 0)
            m_freeTeamIds.push_back(TeamId(id));
}

bool TeamManager::ReadRelationFile(UtfStringView relationName, MemoryStream& lines, UtfStringView path) {
    TeamRelation* relation = RegisterRelation(relationName);
    if (!relation) {
        ReportRelationProblem(
            path, 1,
            m_relationCounter >= kMaxTeamRelations
                ? UtfString::Format("more than %u relations; file skipped", kMaxTeamRelations)
                : UtfString::Format("a relation named \"%s\" exists already; file skipped", UtfString(relationName)));
        return false;
    }
    // The set lives in the relation map, which registering teams does not touch.
    auto& set = relation->relation_set;

    TeamCells header;
    SplitTeamCells(header, lines.ReadLine(), ",");
    // A header name that cannot be a team (empty, or past the 32nd) is reported once.
    Vector<bool> reported(header.size(), false);
    auto teamOf = [&](std::size_t column) {
        const UtfStringView name = header[column];
        const TeamId id = name.empty() ? TeamId() : GetOrRegisterTeamId(name);
        if (!id.IsValid() && !reported[column]) {
            reported[column] = true;
            ReportRelationProblem(path, 1,
                                  name.empty() ? UtfString::Format("header column %u has no team name; skipped",
                                                                   static_cast<unsigned>(column))
                                               : UtfString::Format("team \"%s\" is past the %u teams; skipped",
                                                                   UtfString(name), TeamId::kMaxTeams));
        }
        return id;
    };

    TeamCells cells;
    std::uint32_t line = 1;
    for (std::size_t row = 1; lines.Tell() < lines.GetSize(); ++row) {
        ++line;
        SplitTeamCells(cells, lines.ReadLine(), ",");
        if (cells.size() < 2)
            continue;
        if (row >= header.size()) {
            ReportRelationProblem(path, line, UtfString("a row past the header's teams; skipped"));
            continue;
        }
        for (std::size_t column = 1; column < cells.size(); ++column) {
            const TeamId rowTeam = teamOf(row);
            if (column >= header.size()) {
                ReportRelationProblem(path, line,
                                      UtfString::Format("%u cells past the header's teams; skipped",
                                                        static_cast<unsigned>(cells.size() - column)));
                break;
            }
            const TeamId columnTeam = teamOf(column);
            if (!rowTeam.IsValid() || rowTeam.GetValue() >= set.size())
                continue;
            if (cells[column] != UtfStringView("0", 1))
                set[rowTeam.GetValue()] |= columnTeam.ToMask();
        }
    }
    return true;
}

void TeamManager::LoadRelations(TeamManager& manager, Vfs& vfs) {
    Vector<UtfString> paths;
    vfs.ListAllFiles(paths);
    MemoryStream stream(kRelationStreamCapacity);
    const std::uint32_t relationExtension = StringHash::CalcHash(UtfStringView("tr", 2));
    for (const UtfString& path : paths) {
        const UtfStringView extension = PathUtils::GetExtension(path);
        if (extension.empty() || StringHash::CalcHash(extension) != relationExtension)
            continue;
        stream.Reset();
        if (!vfs.ReadSync(path, stream).Succeeded()) {
            ReportRelationProblem(path, 0, UtfString("cannot be read; skipped"));
            continue;
        }
        stream.Seek(0, 0);
        manager.ReadRelationFile(PathUtils::GetFileNameWithoutExtension(path), stream, path);
    }
}

} // namespace Vant
