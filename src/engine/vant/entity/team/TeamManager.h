#pragma once

#include <cstdint>

#include "engine/vant/entity/team/TeamId.h"
#include "engine/vant/entity/team/TeamRelation.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class MemoryStream;
class TeamManager;
class TypeRegistry;
class Vfs;

void RegisterTeamTypes(TypeRegistry& registry);

// Team names and ids (0 to 31), team masks and the named relations between teams. One default
// manager per process is filled from the relation files; every world holds its own copy, so team
// ids mean the same in every world.
class TeamManager {
public:
    TeamManager();
    TeamManager(const TeamManager&) = default;
    TeamManager(TeamManager&& other) noexcept;
    TeamManager& operator=(const TeamManager&) = default;
    TeamManager& operator=(TeamManager&& other) noexcept;
    ~TeamManager();

    // The process-wide manager, created empty on first use.
    static TeamManager& GetDefault();

    // The next free id, or -1 when the name is registered already or all 32 ids are taken.
    TeamId RegisterTeam(UtfStringView name);
    TeamId GetOrRegisterTeamId(UtfStringView name);
    // -1 for an unregistered name.
    TeamId GetTeamId(UtfStringView name) const;
    // Null when the id has no name.
    const UtfString* GetTeamName(TeamId id) const;
    // 0 for an id outside 0-31.
    TeamMask GetHierarchicalTeamMask(TeamId id) const;
    // The union of the bits of the "|"-separated team names; unregistered names add nothing.
    TeamMask GetTeamMask(UtfStringView names) const;

    // Null when a relation of that name exists (nothing changes then). Ids are the low 8 bits of
    // the number of relations registered before.
    TeamRelation* RegisterRelation(UtfStringView name);
    TeamRelation* GetRelation(std::uint8_t relationId);
    const TeamRelation* GetRelation(std::uint8_t relationId) const;
    const TeamRelation* GetRelationByName(UtfStringView name) const;
    Optional<std::uint8_t> GetRelationId(UtfStringView name) const;
    // Whether `team` stands in the relation to `other`; false for an unknown relation or a team -1.
    bool HasRelation(StringHash relationName, TeamId team, TeamId other) const;

    // Reads every "*.tr" file of the file system into the manager. Bad rows and cells are logged
    // with file and line and skipped.
    static void LoadRelations(TeamManager& manager, Vfs& vfs);
    const Vector<TeamMask>& GetHierarchicalTeamMasks() const { return m_hierarchicalTeamMasks; }
    const Vector<TeamId>& GetNaturalOrder() const { return m_naturalOrder; }
    const UnorderedMap<TeamId, Vector<TeamId>>& GetParentToChildren() const { return m_parentToChildren; }
    const Vector<TeamId>& GetParentTeamIds() const { return m_parentTeamIds; }
    const UnorderedMap<StringHash, TeamId>& GetTeamIdsByHash() const { return m_hashToTeamId; }
    const UnorderedMap<TeamId, UtfString>& GetTeamNames() const { return m_teamIdToName; }
    const UnorderedMap<StringHash, std::uint8_t>& GetRelationIdsByHash() const { return m_relationHashToId; }
    const UnorderedMap<std::uint8_t, TeamRelation>& GetRelations() const { return m_relations; }
    std::uint32_t GetRelationCounter() const { return m_relationCounter; }
    const Vector<TeamId>& GetFreeTeamIds() const { return m_freeTeamIds; }
    // After the reflected fields were read: the ids that no named team holds, in increasing order.
    void RebuildFreeTeamIds();

private:
    friend void RegisterTeamTypes(TypeRegistry& registry);

    // One relation file from the stream's start; the relation is named `relationName`. False, with
    // a message, when the relation cannot be registered (the file is skipped).
    bool ReadRelationFile(UtfStringView relationName, MemoryStream& lines, UtfStringView path);

    // Reflected, in this order (TeamTypes.cpp). The parent links are carried, never filled here.
    Vector<TeamMask> m_hierarchicalTeamMasks;
    Vector<TeamId> m_naturalOrder;
    UnorderedMap<TeamId, Vector<TeamId>> m_parentToChildren;
    Vector<TeamId> m_parentTeamIds;
    UnorderedMap<StringHash, TeamId> m_hashToTeamId;
    UnorderedMap<TeamId, UtfString> m_teamIdToName;
    UnorderedMap<StringHash, std::uint8_t> m_relationHashToId;
    UnorderedMap<std::uint8_t, TeamRelation> m_relations;
    std::uint32_t m_relationCounter = 0;
    // Not reflected: the ids still to give, in the order they are given.
    Vector<TeamId> m_freeTeamIds;
};

// Files the team types: TeamId, TeamMask, TeamRelation, TeamManager, TeamDesc, the team components
// and the containers they hold. Safe to call again.
void RegisterTeamTypes(TypeRegistry& registry);

} // namespace Vant
