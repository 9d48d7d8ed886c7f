#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/PhysicsTables.h"
#include "engine/vant/app/framework/port/FrameworkPorts.h"
#include "engine/vant/app/framework/port/PhysicsPort.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "engine/vant/app/tests/FrameworkTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

namespace PhysicsTablesTest {

std::vector<std::string> Names(const Vant::Vector<Vant::UtfString>& names) {
    std::vector<std::string> out;
    for (const Vant::UtfString& name : names)
        out.push_back(name.c_str());
    return out;
}

std::vector<std::string> Pairs(const Vant::Vector<Vant::PhysicsGroupPair>& pairs) {
    std::vector<std::string> out;
    for (const Vant::PhysicsGroupPair& pair : pairs)
        out.push_back(std::string(pair.groupA.c_str()) + "/" + pair.groupB.c_str() + "=" + std::to_string(pair.flags));
    return out;
}

TEST(CollisionMatrix, ParsesGroupsAndFlagsByTheTable) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> groups;
        std::vector<std::string> pairs;
    };
    const Case cases[] = {
        {"the example",
         ",default,player\nplayer,collide|notify,ccd\n",
         {"player"},
         {"player/default=5", "player/player=8"}},
        {"empty parts and case", ",a,b,c\nx,collide||,Collide,\n", {"x"}, {"x/a=4", "x/b=0", "x/c=0"}},
        {"all four words, unknown ones ignored", ",a\nx,notify|modify|collide|ccd|bounce\n", {"x"}, {"x/a=15"}},
        {"windows line ends and no last line end", ",a\r\nx,ccd\r\ny,notify", {"x", "y"}, {"x/a=8", "y/a=1"}},
        {"a short row gives pairs for its cells only", ",a,b\nx,collide\n", {"x"}, {"x/a=4"}},
        {"a blank line is no row", ",a\n\nx,collide\n", {"x"}, {"x/a=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vant::PhysicsTables tables = Vant::PhysicsTables::MakeBuiltIn();
        EXPECT_TRUE(Vant::ParseCollisionMatrix(c.text, "matrix.csv", tables.groupNames, tables.pairs));
        EXPECT_EQ(Names(tables.groupNames), c.groups);
        EXPECT_EQ(Pairs(tables.pairs), c.pairs);
    }
}

TEST(CollisionMatrix, MalformedRowsAreReportedWithFileAndLineAndSkipped) {
    Vant::PhysicsTables tables = Vant::PhysicsTables::MakeBuiltIn();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Vant::ParseCollisionMatrix(",a,b\nx,collide,ccd,notify\n,collide\ny,ccd,ccd\n", "scripts/m.csv",
                                           tables.groupNames, tables.pairs));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Names(tables.groupNames), (std::vector<std::string>{"y"}));
    EXPECT_EQ(Pairs(tables.pairs), (std::vector<std::string>{"y/a=8", "y/b=8"}));
    EXPECT_NE(output.find("scripts/m.csv:2: row `x` has 4 cells, the header 3; row skipped"), std::string::npos)
        << output;
    EXPECT_NE(output.find("scripts/m.csv:3: row without a group name skipped"), std::string::npos) << output;
}

TEST(CollisionMatrix, ATextWithoutHeaderKeepsTheTablesItHad) {
    for (const char* text : {"", "\n,a\nx,collide\n"}) {
        SCOPED_TRACE(text);
        Vant::PhysicsTables tables = Vant::PhysicsTables::MakeBuiltIn();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Vant::ParseCollisionMatrix(text, "m.csv", tables.groupNames, tables.pairs));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("m.csv:1: no header line"), std::string::npos);
        EXPECT_EQ(Names(tables.groupNames), (std::vector<std::string>{"default"}));
        EXPECT_EQ(Pairs(tables.pairs), (std::vector<std::string>{"default/default=5"}));
    }
}

TEST(PhysicsMaterials, MissingKeysKeepTheMaterialDefaultsNotTheBuiltInMaterial) {
    const char* text = "PhysicsMaterials\n"
                       "{\n"
                       "  steel\n"
                       "  {\n"
                       "    name steel\n"
                       "    density 7800\n"
                       "    static_friction 0.6\n"
                       "    dynamic_friction 0.4\n"
                       "    restitution 0.2\n"
                       "    buoyancy 0.1\n"
                       "    friction_combine_mode min\n"
                       "    restitution_combine_mode max\n"
                       "  }\n"
                       "  ice\n"
                       "  {\n"
                       "    name ice\n"
                       "  }\n"
                       "}\n";
    Vant::PhysicsTables tables = Vant::PhysicsTables::MakeBuiltIn();
    ASSERT_TRUE(Vant::ParsePhysicsMaterials(text, "materials.kvp", tables.materials));
    ASSERT_EQ(tables.materials.size(), 2u);
    const Vant::PhysicsMaterial& steel = tables.materials[0];
    EXPECT_EQ(steel.name, "steel");
    EXPECT_FLOAT_EQ(steel.density, 7800.0f);
    EXPECT_FLOAT_EQ(steel.staticFriction, 0.6f);
    EXPECT_FLOAT_EQ(steel.dynamicFriction, 0.4f);
    EXPECT_FLOAT_EQ(steel.restitution, 0.2f);
    EXPECT_FLOAT_EQ(steel.buoyancy, 0.1f);
    EXPECT_EQ(steel.frictionCombineMode, "min");
    EXPECT_EQ(steel.restitutionCombineMode, "max");
    const Vant::PhysicsMaterial& ice = tables.materials[1];
    EXPECT_EQ(ice.name, "ice");
    EXPECT_FLOAT_EQ(ice.density, 1.0f);
    EXPECT_FLOAT_EQ(ice.staticFriction, 1.0f);
    EXPECT_FLOAT_EQ(ice.buoyancy, 1.0f);
    EXPECT_EQ(ice.frictionCombineMode, "");
}

TEST(PhysicsMaterials, AMaterialWithANumberThatIsNoneIsReportedAndSkipped) {
    const char* text = "PhysicsMaterials\n{\n  a\n  {\n    name mud\n    density thick\n  }\n"
                       "  b\n  {\n    name rock\n  }\n}\n";
    Vant::PhysicsTables tables = Vant::PhysicsTables::MakeBuiltIn();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Vant::ParsePhysicsMaterials(text, "materials.kvp", tables.materials));
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_EQ(tables.materials.size(), 1u);
    EXPECT_EQ(tables.materials[0].name, "rock");
    EXPECT_NE(output.find("materials.kvp: material 1 `mud`: density `thick` is no number; material skipped"),
              std::string::npos)
        << output;
}

TEST(PhysicsMaterials, WithoutTheMaterialsBlockTheBuiltInMaterialStays) {
    Vant::PhysicsTables tables = Vant::PhysicsTables::MakeBuiltIn();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Vant::ParsePhysicsMaterials("Other\n{\n}\n", "materials.kvp", tables.materials));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("materials.kvp: no PhysicsMaterials block"),
              std::string::npos);
    ASSERT_EQ(tables.materials.size(), 1u);
    EXPECT_EQ(tables.materials[0].name, "default");
    EXPECT_FLOAT_EQ(tables.materials[0].density, 2500.0f);
    EXPECT_FLOAT_EQ(tables.materials[0].staticFriction, 0.5f);
}

class RecordingPhysics final : public Vant::PhysicsPort {
public:
    explicit RecordingPhysics(Vant::PhysicsTables* received) : m_received(received) {}
    void CreatePhysics(const Vant::PhysicsTables& tables) override { *m_received = tables; }

private:
    Vant::PhysicsTables* m_received;
};

// The framework over a file system with a folder of the test's mounted.
class InitPhysics : public testing::Test {
protected:
    InitPhysics() : framework(nullptr, &environment, &log) {
        Vant::PathUtils::CreateDirectories((folder + "/scripts/physics").c_str());
        Vant::FrameworkPorts ports;
        ports.physics = Vant::MakeUnique<RecordingPhysics>(Vant::GetAllocatorCore(), &received);
        framework.SetPorts(std::move(ports));
    }
    void Mount() {
        ASSERT_TRUE(vfs.MountSync("", Vant::SharedPtr<Vant::VfsArchive>(
                                          std::make_shared<Vant::VfsNativeArchive>(folder.c_str())))
                        .Succeeded());
    }

    const std::string folder = MakeTestFolder("vant_physics");
    AppTest::EventLog log;
    AppTest::SpyEnvironment environment{&log};
    AppTest::SpyFramework framework;
    Vant::Vfs vfs;
    Vant::PhysicsTables received;
};

TEST_F(InitPhysics, BothFilesFeedThePhysicsObject) {
    std::ofstream(folder + "/scripts/physics/collision_matrix.csv") << ",player\nplayer,collide\n";
    std::ofstream(folder + "/scripts/physics/physics_materials.kvp")
        << "PhysicsMaterials\n{\n  m\n  {\n    name mud\n  }\n}\n";
    Mount();
    framework.InitPhysics(vfs);
    EXPECT_EQ(Names(received.groupNames), (std::vector<std::string>{"player"}));
    EXPECT_EQ(Pairs(received.pairs), (std::vector<std::string>{"player/player=4"}));
    ASSERT_EQ(received.materials.size(), 1u);
    EXPECT_EQ(received.materials[0].name, "mud");
}

TEST_F(InitPhysics, AFileThatCannotBeReadLeavesItsTablesBuiltIn) {
    std::ofstream(folder + "/scripts/physics/physics_materials.kvp")
        << "PhysicsMaterials\n{\n  m\n  {\n    name mud\n  }\n}\n";
    Mount();
    testing::internal::CaptureStdout();
    framework.InitPhysics(vfs);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("physics file not read, built-in table used: scripts/physics/collision_matrix.csv"),
              std::string::npos)
        << output;
    EXPECT_EQ(Names(received.groupNames), (std::vector<std::string>{"default"}));
    EXPECT_EQ(Pairs(received.pairs), (std::vector<std::string>{"default/default=5"}));
    ASSERT_EQ(received.materials.size(), 1u);
    EXPECT_EQ(received.materials[0].name, "mud");
}

TEST(PhysicsPortBase, LogsWhatItReceived) {
    Vant::PhysicsPort port;
    testing::internal::CaptureStdout();
    port.CreatePhysics(Vant::PhysicsTables::MakeBuiltIn());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Physics: 1 collision groups, 1 group pairs, 1 materials"),
              std::string::npos);
}

} // namespace PhysicsTablesTest
