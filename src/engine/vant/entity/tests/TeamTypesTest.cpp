#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"

namespace TeamTypesTest {

using Vant::StringHash;
using Vant::TeamId;
using Vant::TeamManager;
using Vant::Type;
using Vant::TypeRegistry;

class TeamTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Vant::RegisterTeamTypes(*TypeRegistry::GetInstance()); }

    static const Type& Record(const char* name) {
        const Type* type = TypeRegistry::GetInstance()->FindTypeByName(name);
        EXPECT_NE(type, nullptr) << name;
        return *type;
    }
};

// In the order of their offsets, which is the order they are stored in.
std::vector<std::string> FieldNames(const Type& type) {
    std::vector<const Vant::Field*> fields;
    for (const Vant::FieldTableEntry& entry : type.GetFields())
        fields.push_back(&entry.field);
    std::sort(fields.begin(), fields.end(),
              [](const Vant::Field* a, const Vant::Field* b) { return a->GetOffset() < b->GetOffset(); });
    std::vector<std::string> names;
    for (const Vant::Field* field : fields)
        names.push_back(field->GetName());
    return names;
}

// Every record of the team types is filed under the hash of its composed name.
TEST_F(TeamTypes, RecordsAreFiledUnderTheirComposedNames) {
    const struct {
        const char* name;
        std::uint32_t hash;
    } cases[] = {
        {"TeamMask", 0x78B4127C},
        {"SmallVector_32TeamMask", 0xD0417D94},
        {"Vector_TeamMask", 0x457DF206},
        {"Vector_TeamId", 0x5773F42B},
        {"UnorderedMap_ucharTeamRelation", 0xBB18C002},
        {"UnorderedMap_TeamIdString", 0x645C2109},
        {"UnorderedMap_TeamIdVector_TeamId", 0xE2CE61CC},
        {"UnorderedMap_StringHashuchar", 0xADE69808},
        {"UnorderedMap_StringHashTeamId", 0xAD7537ED},
        {"Pair_uchar_TeamRelation", 0x366D6317},
        {"Pair_TeamId_String", 0x1E116B3E},
        {"Pair_TeamId_Vector_TeamId", 0x6A6B99F1},
        {"Pair_StringHash_uchar", 0x8CE5705B},
        {"Pair_StringHash_TeamId", 0xED1FA550},
        {"TeamDesc", 0x23C09F4D},
        {"TeamRelation", 0xE18B2348},
        {"TeamManager", 0x21981273},
        {"EnemyTeamComponent", 0x8CA75B81},
        {"WreckTeamComponent", 0x22709C67},
        {"TeamInheritanceComponent", 0x3860C22F},
        {"SpatialNode", 0xCF389053},
    };
    for (const auto& c : cases) {
        const Type* type = TypeRegistry::GetInstance()->FindType(Vant::TypeHash(c.hash));
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_STREQ(type->GetName(), c.name);
    }
}

TEST_F(TeamTypes, FieldsAreInTheirStoredOrder) {
    EXPECT_EQ(FieldNames(Record("TeamManager")),
              (std::vector<std::string>{"hierarchical_team_mask_vec", "natural_order", "parent_to_children",
                                        "parent_team_id_vec", "hash_to_team_id_map", "team_id_to_name_map",
                                        "relation_hash_to_map", "relation_map", "relation_counter"}));
    EXPECT_EQ(FieldNames(Record("TeamRelation")),
              (std::vector<std::string>{"relation_id", "relation_set", "relation_name"}));
    EXPECT_EQ(FieldNames(Record("TeamId")), std::vector<std::string>{"idx"});
    EXPECT_EQ(FieldNames(Record("TeamDesc")), std::vector<std::string>{"team"});
    EXPECT_EQ(FieldNames(Record("TeamComponent")), std::vector<std::string>{"team"});
    EXPECT_EQ(FieldNames(Record("Pair_TeamId_String")), (std::vector<std::string>{"key", "value"}));
    const Type& enemy = Record("EnemyTeamComponent");
    ASSERT_EQ(FieldNames(enemy), std::vector<std::string>{"node"});
    EXPECT_EQ(enemy.GetFields()[0].field.GetFlags() & Vant::FieldFlags::NotSerialized, Vant::FieldFlags::NotSerialized);
}

TEST_F(TeamTypes, TeamMaskIsAnEnumerationOverUint) {
    const Type& mask = Record("TeamMask");
    EXPECT_TRUE(mask.HasTraits(Vant::TraitBits::Enumeration));
    EXPECT_FALSE(mask.IsComposite());
    EXPECT_EQ(mask.GetSize(), 4u);
    ASSERT_NE(mask.GetEnumInfo().GetUnderlyingType(), nullptr);
    EXPECT_STREQ(mask.GetEnumInfo().GetUnderlyingType()->GetName(), "uint");
    ASSERT_EQ(mask.GetEnumInfo().GetCount(), 1u);
    EXPECT_STREQ(mask.GetEnumInfo().GetName(0).c_str(), "EMPTY_TEAM");
    EXPECT_EQ(*static_cast<const std::uint32_t*>(mask.GetEnumInfo().GetValue(0)), 0u);
}

// A copy of a node pointer through the record is null; a move keeps it.
TEST_F(TeamTypes, EnemyAndWreckCopiesDropTheNode) {
    Vant::SpatialNode node;
    for (const char* name : {"EnemyTeamComponent", "WreckTeamComponent"}) {
        const Type& type = Record(name);
        Vant::EnemyTeamComponent source;
        source.node = &node;
        Vant::EnemyTeamComponent copied, moved;
        copied.node = moved.node = &node;
        type.Destroy(&copied);
        type.CopyConstruct(&copied, &source);
        EXPECT_EQ(copied.node, nullptr) << name;
        type.Destroy(&moved);
        type.MoveConstruct(&moved, &source);
        EXPECT_EQ(moved.node, &node) << name;
        Vant::EnemyTeamComponent built;
        built.node = &node;
        type.Construct(&built);
        EXPECT_EQ(built.node, nullptr) << name;
    }
}

TEST_F(TeamTypes, MapAccessorsFillThroughDetachedPairs) {
    Vant::UnorderedMap<TeamId, Vant::UtfString> names;
    Vant::ContainerAccessor& accessor = *Record("UnorderedMap_TeamIdString").GetAccessor();
    const Type* pair = accessor.GetElementType(&names);
    ASSERT_NE(pair, nullptr);
    EXPECT_STREQ(pair->GetName(), "Pair_TeamId_String");
    const Vant::Field* key = pair->FindField("key");
    const Vant::Field* value = pair->FindField("value");
    ASSERT_TRUE(key && value);
    for (const char* text : {"first", "second"}) {
        auto* bytes = static_cast<unsigned char*>(accessor.AppendNew(&names, pair));
        ASSERT_NE(bytes, nullptr);
        EXPECT_FALSE(reinterpret_cast<TeamId*>(bytes + key->GetOffset())->IsValid());
        EXPECT_TRUE(reinterpret_cast<Vant::UtfString*>(bytes + value->GetOffset())->empty());
        *reinterpret_cast<TeamId*>(bytes + key->GetOffset()) = TeamId(3);
        *reinterpret_cast<Vant::UtfString*>(bytes + value->GetOffset()) = Vant::UtfString(text);
        accessor.Insert(&names, bytes, pair);
    }
    ASSERT_EQ(accessor.GetSize(&names), 1u);
    EXPECT_STREQ(names.at(TeamId(3)).c_str(), "second");

    Vant::UnorderedMap<StringHash, TeamId> ids;
    Vant::ContainerAccessor& idAccessor = *Record("UnorderedMap_StringHashTeamId").GetAccessor();
    void* detached = idAccessor.AppendNew(&ids, idAccessor.GetElementType(&ids));
    const auto* entry = static_cast<const std::pair<StringHash, TeamId>*>(detached);
    EXPECT_EQ(entry->first.GetHash(), 0u);
    EXPECT_FALSE(entry->second.IsValid());
    idAccessor.Insert(&ids, detached, nullptr);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids.begin()->first.GetHash(), 0u);
}

TEST_F(TeamTypes, VectorAccessorsAppendAndErase) {
    Vant::Vector<TeamId> order;
    Vant::ContainerAccessor& accessor = *Record("Vector_TeamId").GetAccessor();
    auto* appended = static_cast<TeamId*>(accessor.AppendNew(&order, nullptr));
    ASSERT_NE(appended, nullptr);
    EXPECT_FALSE(appended->IsValid());
    accessor.Erase(&order, 1);
    EXPECT_EQ(order.size(), 1u);
    accessor.Erase(&order, 0);
    EXPECT_TRUE(order.empty());

    Vant::TeamRelation relation;
    Vant::ContainerAccessor& small = *Record("SmallVector_32TeamMask").GetAccessor();
    for (std::uint32_t i = 0; i < 32; ++i)
        relation.relation_set[i] = static_cast<Vant::TeamMask>(i + 1);
    const void* inlineStorage = relation.relation_set.data();
    auto* grown = static_cast<Vant::TeamMask*>(small.AppendNew(&relation.relation_set, nullptr));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(*grown, Vant::EMPTY_TEAM);
    EXPECT_NE(static_cast<const void*>(relation.relation_set.data()), inlineStorage);
    ASSERT_EQ(relation.relation_set.size(), 33u);
    for (std::uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(relation.relation_set[i]), i + 1);
}

// The whole manager through its record and the container accessors: what was read answers as the
// original, and a team registered afterwards takes an id that no read team holds.
TEST_F(TeamTypes, ManagerSurvivesASaveAndLoad) {
    TeamManager original;
    const TeamId a = original.RegisterTeam("A");
    const TeamId b = original.RegisterTeam("B");
    original.RegisterRelation("neutrality");
    Vant::TeamRelation* hostility = original.RegisterRelation("hostility");
    hostility->relation_set[a.GetValue()] = b.ToMask();
    hostility->relation_set[b.GetValue()] = a.ToMask() | b.ToMask();

    const Type& type = Record("TeamManager");
    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.Serialize(type, &original));
    }
    stream.Seek(0, 0);
    TeamManager loaded;
    loaded.RegisterTeam("stale");
    {
        Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.Serialize(type, &loaded));
    }

    EXPECT_FALSE(loaded.GetTeamId("stale").IsValid());
    EXPECT_EQ(loaded.GetTeamId("A"), a);
    EXPECT_EQ(loaded.GetTeamId("B"), b);
    ASSERT_NE(loaded.GetTeamName(b), nullptr);
    EXPECT_STREQ(loaded.GetTeamName(b)->c_str(), "B");
    EXPECT_EQ(std::vector<TeamId>(loaded.GetNaturalOrder().begin(), loaded.GetNaturalOrder().end()),
              (std::vector<TeamId>{a, b}));
    EXPECT_EQ(loaded.GetHierarchicalTeamMask(b), b.ToMask());
    EXPECT_EQ(loaded.GetRelationCounter(), 2u);
    ASSERT_TRUE(loaded.GetRelationId("hostility"));
    EXPECT_EQ(*loaded.GetRelationId("hostility"), 1);
    const StringHash relation(StringHash::CalcHash("hostility"));
    EXPECT_TRUE(loaded.HasRelation(relation, a, b));
    EXPECT_FALSE(loaded.HasRelation(relation, a, a));
    EXPECT_TRUE(loaded.HasRelation(relation, b, a));
    EXPECT_TRUE(loaded.HasRelation(relation, b, b));
    ASSERT_NE(loaded.GetRelationByName("hostility"), nullptr);
    EXPECT_EQ(loaded.GetRelationByName("hostility")->relation_set.size(), 32u);
    EXPECT_EQ(loaded.RegisterTeam("C").GetValue(), 2u);
}

TEST_F(TeamTypes, CopiesAndMovesOfTheManager) {
    TeamManager source;
    source.RegisterTeam("A");
    source.RegisterRelation("hostility");
    TeamManager copy(source);
    EXPECT_EQ(copy.RegisterTeam("B").GetValue(), 1u);
    EXPECT_FALSE(source.GetTeamId("B").IsValid());
    EXPECT_EQ(source.GetFreeTeamIds().size(), 31u);

    TeamManager moved(std::move(source));
    EXPECT_TRUE(moved.GetTeamId("A").IsValid());
    EXPECT_TRUE(moved.GetRelationId("hostility"));
    EXPECT_TRUE(source.GetTeamNames().empty());
    EXPECT_TRUE(source.GetRelations().empty());
}

} // namespace TeamTypesTest
