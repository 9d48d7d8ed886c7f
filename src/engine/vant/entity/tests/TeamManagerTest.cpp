#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/entity/team/TeamManager.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

namespace TeamManagerTest {

using Vant::StringHash;
using Vant::TeamId;
using Vant::TeamManager;
using Vant::TeamMask;

struct RelationFile {
    std::string path;
    std::string text;
};

// Writes the files under a fresh folder, mounts it and reads every relation file of it.
std::string LoadRelationFiles(TeamManager& manager, const std::vector<RelationFile>& files) {
    const std::string folder = MakeTestFolder("team_relations");
    for (const RelationFile& file : files) {
        const std::string path = folder + "/" + file.path;
        const std::string parent = path.substr(0, path.rfind('/'));
        EXPECT_EQ(std::system(("mkdir -p '" + parent + "'").c_str()), 0);
        std::ofstream(path, std::ios::binary) << file.text;
    }
    Vant::Vfs vfs;
    EXPECT_TRUE(
        vfs.MountSync("", Vant::SharedPtr<Vant::VfsArchive>(std::make_shared<Vant::VfsNativeArchive>(folder.c_str())))
            .Succeeded());
    VantTest::LogCapture log;
    TeamManager::LoadRelations(manager, vfs);
    return log.Take();
}

std::uint32_t IdOf(const TeamManager& manager, const char* name) { return manager.GetTeamId(name).GetValue(); }

bool Related(const TeamManager& manager, const char* relation, const char* team, const char* other) {
    return manager.HasRelation(StringHash(StringHash::CalcHash(relation)), manager.GetTeamId(team),
                               manager.GetTeamId(other));
}

TEST(TeamManager, FreshManagerKnowsNoTeamOrRelation) {
    TeamManager manager;
    EXPECT_FALSE(manager.GetTeamId("player").IsValid());
    EXPECT_EQ(manager.GetTeamMask(""), Vant::EMPTY_TEAM);
    EXPECT_EQ(manager.GetTeamName(TeamId(0)), nullptr);
    for (std::uint32_t id = 0; id < 32; ++id)
        EXPECT_EQ(manager.GetHierarchicalTeamMask(TeamId(id)), Vant::EMPTY_TEAM);
    EXPECT_FALSE(manager.GetRelationId("hostility"));
    EXPECT_EQ(manager.GetRelationByName("hostility"), nullptr);
    EXPECT_EQ(manager.GetFreeTeamIds().size(), 32u);
}

TEST(TeamManager, TeamsTakeIdsInOrderAndNeverPastThirtyTwo) {
    TeamManager manager;
    EXPECT_EQ(manager.RegisterTeam("player").GetValue(), 0u);
    EXPECT_EQ(manager.RegisterTeam("wave_enemy").GetValue(), 1u);
    EXPECT_FALSE(manager.RegisterTeam("player").IsValid());
    EXPECT_EQ(manager.GetOrRegisterTeamId("player").GetValue(), 0u);
    EXPECT_EQ(manager.GetOrRegisterTeamId("neutral").GetValue(), 2u);
    ASSERT_NE(manager.GetTeamName(TeamId(1)), nullptr);
    EXPECT_STREQ(manager.GetTeamName(TeamId(1))->c_str(), "wave_enemy");
    EXPECT_EQ(manager.GetHierarchicalTeamMask(TeamId(2)), static_cast<TeamMask>(4u));
    EXPECT_EQ(manager.GetHierarchicalTeamMask(TeamId()), Vant::EMPTY_TEAM);

    for (int i = 3; i < 32; ++i)
        EXPECT_EQ(manager.RegisterTeam(("team" + std::to_string(i)).c_str()).GetValue(), static_cast<std::uint32_t>(i));
    // The 33rd name gets no id and leaves no trace.
    EXPECT_FALSE(manager.RegisterTeam("one_too_many").IsValid());
    EXPECT_FALSE(manager.GetTeamId("one_too_many").IsValid());
    EXPECT_EQ(manager.GetNaturalOrder().size(), 32u);
    EXPECT_EQ(manager.GetTeamNames().size(), 32u);
}

TEST(TeamManager, IdsToMasks) {
    EXPECT_EQ(TeamId().ToMask(), Vant::EMPTY_TEAM);
    EXPECT_EQ(TeamId(0).ToMask(), static_cast<TeamMask>(1u));
    EXPECT_EQ(TeamId(31).ToMask(), static_cast<TeamMask>(0x80000000u));
    EXPECT_EQ(TeamId(33).ToMask(), static_cast<TeamMask>(2u));
}

TEST(TeamManager, MaskOfNamesIsTheUnionOfRegisteredTeams) {
    TeamManager manager;
    manager.RegisterTeam("A");
    manager.RegisterTeam("B");
    manager.RegisterTeam("C");
    const struct {
        const char* text;
        std::uint32_t mask;
    } cases[] = {
        {"A|C", 5}, {"A|Nope", 1}, {"", 0}, {"Nope", 0}, {"B", 2}, {"C|B|A", 7}, {"C|", 4}, {"|A", 1}, {"a", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(manager.GetTeamMask(c.text)), c.mask) << '"' << c.text << '"';
}

TEST(TeamManager, RelationsAreDirectedAndNeedKnownTeams) {
    TeamManager manager;
    const TeamId a = manager.RegisterTeam("A");
    const TeamId b = manager.RegisterTeam("B");
    Vant::TeamRelation* hostility = manager.RegisterRelation("hostility");
    ASSERT_NE(hostility, nullptr);
    ASSERT_EQ(hostility->relation_set.size(), 32u);
    hostility->relation_set[a.GetValue()] = b.ToMask();
    const StringHash known(StringHash::CalcHash("hostility"));
    const StringHash unknown(StringHash::CalcHash("escape"));
    const struct {
        StringHash relation;
        TeamId team;
        TeamId other;
        bool expected;
    } cases[] = {
        {known, a, b, true},         {known, b, a, false},   {known, a, a, false},          {known, TeamId(), b, false},
        {known, a, TeamId(), false}, {unknown, a, b, false}, {known, TeamId(40), b, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(manager.HasRelation(c.relation, c.team, c.other), c.expected)
            << c.team.GetValue() << " -> " << c.other.GetValue();
}

TEST(TeamManager, RelationIdsCountUpAndStopAtTheLastByteValue) {
    TeamManager manager;
    ASSERT_NE(manager.RegisterRelation("r0"), nullptr);
    EXPECT_EQ(manager.RegisterRelation("r0"), nullptr);
    EXPECT_EQ(manager.GetRelationCounter(), 1u);
    for (int i = 1; i < 255; ++i)
        ASSERT_NE(manager.RegisterRelation(("r" + std::to_string(i)).c_str()), nullptr);
    const Vant::TeamRelation* last = manager.RegisterRelation("r255");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->relation_id, 255);
    EXPECT_EQ(*manager.GetRelationId("r255"), 255);
    // A 257th would reuse id 0 and shadow "r0": it is refused.
    EXPECT_EQ(manager.RegisterRelation("r256"), nullptr);
    EXPECT_EQ(manager.GetRelationCounter(), 256u);
    ASSERT_NE(manager.GetRelation(0), nullptr);
    EXPECT_STREQ(manager.GetRelation(0)->relation_name.c_str(), "r0");
    EXPECT_EQ(manager.GetRelationByName("r0"), manager.GetRelation(0));
}

TEST(TeamRelationFiles, TwoFilesGiveIdsInOrderOfFirstAppearance) {
    TeamManager manager;
    const std::string log = LoadRelationFiles(manager, {
                                                           {"a/hostility.tr", "teams,A,B\nA,0,1\nB,1,0\n"},
                                                           {"b/escape.tr", "teams,B,C\r\nB,1,0\r\nC,0,0\r\n"},
                                                       });
    EXPECT_EQ(log, "");
    EXPECT_EQ(IdOf(manager, "A"), 0u);
    EXPECT_EQ(IdOf(manager, "B"), 1u);
    EXPECT_EQ(IdOf(manager, "C"), 2u);
    const std::vector<TeamId> order(manager.GetNaturalOrder().begin(), manager.GetNaturalOrder().end());
    EXPECT_EQ(order, (std::vector<TeamId>{TeamId(0), TeamId(1), TeamId(2)}));
    EXPECT_EQ(*manager.GetRelationId("hostility"), 0);
    EXPECT_EQ(*manager.GetRelationId("escape"), 1);
    EXPECT_TRUE(Related(manager, "hostility", "A", "B"));
    EXPECT_TRUE(Related(manager, "hostility", "B", "A"));
    EXPECT_FALSE(Related(manager, "hostility", "A", "A"));
    EXPECT_TRUE(Related(manager, "escape", "B", "B"));
    EXPECT_FALSE(Related(manager, "escape", "C", "B"));
    EXPECT_FALSE(Related(manager, "escape", "A", "B"));
}

TEST(TeamRelationFiles, OnlyZeroClearsACell) {
    TeamManager manager;
    LoadRelationFiles(manager, {{"cells.tr", "corner,A,B,C,D,E\nrow,0,1,x,00,\n"}});
    const struct {
        const char* column;
        bool set;
    } cases[] = {{"A", false}, {"B", true}, {"C", true}, {"D", true}, {"E", true}};
    for (const auto& c : cases)
        EXPECT_EQ(Related(manager, "cells", "A", c.column), c.set) << c.column;
}

TEST(TeamRelationFiles, RowsFollowTheHeaderNotTheirLabels) {
    TeamManager manager;
    LoadRelationFiles(manager, {{"labels.tr", "corner,A,B\nB,1,0\nA,0,1\n"}});
    EXPECT_TRUE(Related(manager, "labels", "A", "A"));
    EXPECT_FALSE(Related(manager, "labels", "A", "B"));
    EXPECT_TRUE(Related(manager, "labels", "B", "B"));
    EXPECT_FALSE(Related(manager, "labels", "B", "A"));
}

TEST(TeamRelationFiles, OnlyTheExactLowerCaseExtensionIsRead) {
    TeamManager manager;
    LoadRelationFiles(manager, {
                                   {"read.tr", "c,A\nA,1\n"},
                                   {"upper.TR", "c,B\nB,1\n"},
                                   {"later.tr.bak", "c,C\nC,1\n"},
                                   {"tr", "c,D\nD,1\n"},
                                   {"other.xtr", "c,E\nE,1\n"},
                               });
    EXPECT_TRUE(manager.GetRelationId("read"));
    EXPECT_EQ(manager.GetRelationCounter(), 1u);
    EXPECT_EQ(manager.GetNaturalOrder().size(), 1u);
}

TEST(TeamRelationFiles, EmptyAndLabelOnlyFilesRegisterTheRelationButNoTeam) {
    TeamManager manager;
    const std::string log = LoadRelationFiles(manager, {
                                                           {"empty.tr", ""},
                                                           {"header.tr", "c,A,B\n"},
                                                           {"labels.tr", "c,A,B\nA\nB\n"},
                                                       });
    EXPECT_EQ(log, "");
    EXPECT_EQ(manager.GetRelationCounter(), 3u);
    EXPECT_TRUE(manager.GetNaturalOrder().empty());
    ASSERT_NE(manager.GetRelationByName("labels"), nullptr);
    for (TeamMask mask : manager.GetRelationByName("labels")->relation_set)
        EXPECT_EQ(mask, Vant::EMPTY_TEAM);
}

// Outside data: every fault is named with its file and line, the rest of the file still counts,
// and the process goes on.
TEST(TeamRelationFiles, MalformedRowsAndCellsAreReportedAndSkipped) {
    TeamManager manager;
    const std::string log = LoadRelationFiles(manager, {
                                                           {"a/bad.tr", "c,A,,B\nA,1,1,1,1,1\nx,1,1,1\nB,0,0,1\nC,1\n"},
                                                           {"b/bad.tr", "c,Z\nZ,1\n"},
                                                       });
    EXPECT_NE(log.find("a/bad.tr\" line 2: 2 cells past the header's teams"), std::string::npos) << log;
    EXPECT_NE(log.find("a/bad.tr\" line 1: header column 2 has no team name"), std::string::npos) << log;
    EXPECT_NE(log.find("a/bad.tr\" line 5: a row past the header's teams"), std::string::npos) << log;
    EXPECT_NE(log.find("b/bad.tr\" line 1: a relation named \"bad\" exists already"), std::string::npos) << log;
    EXPECT_FALSE(manager.GetTeamId("").IsValid());
    EXPECT_FALSE(manager.GetTeamId("Z").IsValid());
    EXPECT_EQ(manager.GetRelationCounter(), 1u);
    // Row 1 is A, row 3 is B; row 2 belongs to the nameless column and is dropped.
    EXPECT_TRUE(Related(manager, "bad", "A", "A"));
    EXPECT_TRUE(Related(manager, "bad", "A", "B"));
    EXPECT_TRUE(Related(manager, "bad", "B", "B"));
    EXPECT_FALSE(Related(manager, "bad", "B", "A"));
}

TEST(TeamRelationFiles, TeamsPastTheThirtySecondAreReportedOnce) {
    std::string header = "c";
    std::string row = "t0";
    for (int i = 0; i < 34; ++i) {
        header += ",t" + std::to_string(i);
        row += ",1";
    }
    TeamManager manager;
    const std::string log = LoadRelationFiles(manager, {{"many.tr", header + "\n" + row + "\n"}});
    EXPECT_NE(log.find("team \"t32\" is past the 32 teams"), std::string::npos) << log;
    EXPECT_NE(log.find("team \"t33\" is past the 32 teams"), std::string::npos) << log;
    EXPECT_EQ(log.find("t32", log.find("t32") + 1), std::string::npos) << log;
    EXPECT_EQ(manager.GetNaturalOrder().size(), 32u);
    EXPECT_EQ(static_cast<std::uint32_t>(manager.GetRelationByName("many")->relation_set[0]), 0xFFFFFFFFu);
}

} // namespace TeamManagerTest
