#include <cstddef>

#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamDesc.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

template <> struct EnumEntries<TeamMask> { static constexpr EnumEntry kEntries[] = {{0, "EMPTY_TEAM"}}; };

VANT_INSTANTIATE_TYPE(TeamMask);
VANT_INSTANTIATE_TYPE(TeamId);

namespace {

// The free ids are not stored: a read manager gives out the ids its named teams leave.
bool RebuildTeamManagerAfterRead(Serializer& serializer, void* value, const char*, const Type&) {
    if (serializer.IsReading())
        static_cast<TeamManager*>(value)->RebuildFreeTeamIds();
    return true;
}

template <class T> Type* TeamRecordWithoutFields(TypeRegistry& registry, bool& fresh) {
    Type* type = registry.GetType<T>();
    fresh = type->GetFields().empty();
    return type;
}

} // namespace

void RegisterTeamTypes(TypeRegistry& registry) {
    bool fresh = false;
    Type* id = TeamRecordWithoutFields<TeamId>(registry, fresh);
    if (fresh)
        id->AddField<unsigned int>("idx", 0);
    registry.GetType<TeamMask>();

    Type* relation = TeamRecordWithoutFields<TeamRelation>(registry, fresh);
    if (fresh) {
        relation->AddField<std::uint8_t>("relation_id", offsetof(TeamRelation, relation_id));
        relation->AddField<decltype(TeamRelation::relation_set)>("relation_set", offsetof(TeamRelation, relation_set));
        relation->AddField<UtfString>("relation_name", offsetof(TeamRelation, relation_name));
    }

    Type* manager = TeamRecordWithoutFields<TeamManager>(registry, fresh);
    if (fresh) {
        manager->AddField<decltype(TeamManager::m_hierarchicalTeamMasks)>(
            "hierarchical_team_mask_vec", offsetof(TeamManager, m_hierarchicalTeamMasks));
        manager->AddField<decltype(TeamManager::m_naturalOrder)>("natural_order",
                                                                 offsetof(TeamManager, m_naturalOrder));
        manager->AddField<decltype(TeamManager::m_parentToChildren)>("parent_to_children",
                                                                     offsetof(TeamManager, m_parentToChildren));
        manager->AddField<decltype(TeamManager::m_parentTeamIds)>("parent_team_id_vec",
                                                                  offsetof(TeamManager, m_parentTeamIds));
        manager->AddField<decltype(TeamManager::m_hashToTeamId)>("hash_to_team_id_map",
                                                                 offsetof(TeamManager, m_hashToTeamId));
        manager->AddField<decltype(TeamManager::m_teamIdToName)>("team_id_to_name_map",
                                                                 offsetof(TeamManager, m_teamIdToName));
        manager->AddField<decltype(TeamManager::m_relationHashToId)>("relation_hash_to_map",
                                                                     offsetof(TeamManager, m_relationHashToId));
        manager->AddField<decltype(TeamManager::m_relations)>("relation_map", offsetof(TeamManager, m_relations));
        manager->AddField<std::uint32_t>("relation_counter", offsetof(TeamManager, m_relationCounter));
        manager->SetPostSerializeHook(&RebuildTeamManagerAfterRead);
    }

    Type* desc = TeamRecordWithoutFields<TeamDesc>(registry, fresh);
    if (fresh)
        desc->AddField<UtfString>("team", offsetof(TeamDesc, team));

    Type* component = TeamRecordWithoutFields<TeamComponent>(registry, fresh);
    if (fresh)
        component->AddField<TeamId>("team", offsetof(TeamComponent, team));
    registry.GetType<TeamInheritanceComponent>();
    registry.GetType<SpatialNode>();
    Type* enemy = TeamRecordWithoutFields<EnemyTeamComponent>(registry, fresh);
    if (fresh)
        enemy->AddField<SpatialNode*>("node", 0).AddFlags(FieldFlags::NotSerialized);
    Type* wreck = TeamRecordWithoutFields<WreckTeamComponent>(registry, fresh);
    if (fresh)
        wreck->AddField<SpatialNode*>("node", 0).AddFlags(FieldFlags::NotSerialized);
    for (Type* type : {id, relation, manager, desc, component, enemy, wreck})
        TypeRegistry::RefreshTypeFlags(*type);
}

namespace TeamTypesRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TeamManager, &RegisterTeamTypes);
} // namespace TeamTypesRegistration

} // namespace Vant

#pragma GCC diagnostic pop
