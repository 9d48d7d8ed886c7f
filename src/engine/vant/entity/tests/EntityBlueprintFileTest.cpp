#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintFile.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace EntityBlueprintFileTest {

using Vant::EntityBlueprint;
using Vant::EntityTemplate;
using Vant::SharedPtr;
using Vant::TypeHash;

struct ArmourComponent {
    int hp = 10;
    int plates = 0;
};
// Both a description and a component type: two different components.
struct ShieldDesc {
    int charge = 0;
};
struct ShieldComponent {
    int charge = 0;
};

class BlueprintTable final : public Vant::EntityBlueprintTable {
public:
    SharedPtr<EntityBlueprint> FindOrCreateBlueprint(Vant::UtfStringView name) override {
        const std::string key(name.begin(), name.end());
        auto& slot = m_blueprints[key];
        if (!slot)
            slot = Vant::MakeShared<EntityBlueprint>(Vant::GetAllocatorCore(), name);
        return slot;
    }
    EntityBlueprint* Find(const std::string& name) {
        const auto it = m_blueprints.find(name);
        return it == m_blueprints.end() ? nullptr : it->second.get();
    }
    std::size_t Size() const { return m_blueprints.size(); }
    // Children and bases hold one another only one way: clearing the table frees everything.
    std::map<std::string, SharedPtr<EntityBlueprint>> m_blueprints;
};

class EntityBlueprintFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        if (!registry.FindType(Vant::TypeHashOf<ArmourComponent>())) {
            Vant::Type* armour = registry.GetType<ArmourComponent>();
            armour->AddField<int>("hp", offsetof(ArmourComponent, hp));
            armour->AddField<int>("plates", offsetof(ArmourComponent, plates));
        }
        if (!registry.FindType(Vant::TypeHashOf<ShieldDesc>()))
            registry.GetType<ShieldDesc>()->AddField<int>("charge", offsetof(ShieldDesc, charge));
        if (!registry.FindType(Vant::TypeHashOf<ShieldComponent>()))
            registry.GetType<ShieldComponent>()->AddField<int>("charge", offsetof(ShieldComponent, charge));
    }

    bool Read(const std::string& text) {
        Vant::MemoryStream stream;
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.Seek(0, 0);
        m_defined.clear();
        return Vant::ReadEntityBlueprintFile(stream, "units/test.ent", m_table, m_defined);
    }
    static const ArmourComponent* Armour(const EntityTemplate& t, bool searchBases = false) {
        return static_cast<const ArmourComponent*>(t.FindComponent(Vant::TypeHashOf<ArmourComponent>(), searchBases));
    }
    static std::string NameOf(const EntityTemplate& t) {
        return t.IsOwnedByBlueprint() ? static_cast<const EntityBlueprint&>(t).GetName().c_str() : "";
    }

    BlueprintTable m_table;
    Vant::Vector<SharedPtr<EntityBlueprint>> m_defined;
};

TEST_F(EntityBlueprintFiles, EveryEntityBlueprintBlockDefinesOneInFileOrder) {
    ASSERT_TRUE(Read(R"(// three units
EntityBlueprint {
  name first // the first
  ArmourComponent {
    hp 1
  }
}
Something {
  name skipped
}
EntityBlueprint
{
  name second
}
EntityBlueprint {
  name third
  ArmourComponent {
    plates 4
  }
}
)"));
    ASSERT_EQ(m_defined.size(), 3u);
    EXPECT_STREQ(m_defined[0]->GetName().c_str(), "first");
    EXPECT_STREQ(m_defined[1]->GetName().c_str(), "second");
    EXPECT_STREQ(m_defined[2]->GetName().c_str(), "third");
    EXPECT_EQ(m_table.Find("skipped"), nullptr);
    EXPECT_EQ(Armour(*m_defined[0])->hp, 1);
    EXPECT_EQ(Armour(*m_defined[2])->hp, 10) << "fields not listed keep the type's default";
    EXPECT_EQ(Armour(*m_defined[2])->plates, 4);
}

TEST_F(EntityBlueprintFiles, BasesAreSearchedInTheirWrittenOrderAndPlaceholdersFillLater) {
    ASSERT_TRUE(Read(R"(EntityBlueprint D {
  name unit
  base_blueprints {
    B
    C
  }
  base_blueprint A
}
EntityBlueprint {
  name C
  ArmourComponent {
    hp 3
  }
}
EntityBlueprint {
  name B
  ArmourComponent {
    hp 2
  }
}
)"));
    EntityBlueprint* unit = m_table.Find("unit");
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->GetBases().size(), 4u);
    const char* expected[] = {"A", "B", "C", "D"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(unit->GetBases()[i]->GetName().c_str(), expected[i]) << i;
    EXPECT_EQ(unit->GetDependencies().size(), 4u);
    EXPECT_EQ(Armour(*unit, true)->hp, 2) << "A is an empty placeholder; B comes next";
}

TEST_F(EntityBlueprintFiles, ComponentKeysResolveInThreeTries) {
    ASSERT_TRUE(Read(R"(EntityBlueprint {
  name keys
  ArmourComponent {
    hp 5
    plates 1
  }
  ArmourDesc {
    plates 2
  }
  ArmourComponentDesc {
    hp 7
  }
  ShieldDesc {
    charge 1
  }
  ShieldComponent {
    charge 2
  }
}
)"));
    EntityBlueprint* keys = m_table.Find("keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->GetComponents().size(), 3u);
    EXPECT_EQ(Armour(*keys)->hp, 7) << "every armour key read into one instance, later blocks win";
    EXPECT_EQ(Armour(*keys)->plates, 2);
    EXPECT_EQ(static_cast<const ShieldDesc*>(keys->FindComponent(Vant::TypeHashOf<ShieldDesc>(), false))->charge, 1);
    EXPECT_EQ(
        static_cast<const ShieldComponent*>(keys->FindComponent(Vant::TypeHashOf<ShieldComponent>(), false))->charge,
        2);
}

TEST_F(EntityBlueprintFiles, UnnamedChildBlueprintsAreNamedByParentAndCounter) {
    VantTest::LogCapture log;
    ASSERT_TRUE(Read(R"(EntityBlueprint {
  name A
  children {
    EntityBlueprint {
      ArmourComponent {
        hp 1
      }
    }
    EntityBlueprint {
      name named
    }
    Ignored {
    }
    EntityBlueprint {
    }
    EntityTemplate {
      children {
        EntityBlueprint {
        }
      }
      ArmourComponent {
        hp 9
      }
    }
  }
}
)"));
    const std::string text = log.Take();
    EXPECT_NE(text.find("Child blueprint of A must have name. Autogenerating name."), std::string::npos) << text;
    EXPECT_NE(text.find("Child blueprint of  must have name. Autogenerating name."), std::string::npos) << text;

    EntityBlueprint* a = m_table.Find("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetOwnChildren().size(), 4u);
    EXPECT_EQ(NameOf(*a->GetOwnChildren()[0]), "A_0");
    EXPECT_EQ(NameOf(*a->GetOwnChildren()[1]), "named");
    EXPECT_EQ(NameOf(*a->GetOwnChildren()[2]), "A_2");
    const EntityTemplate& anonymous = *a->GetOwnChildren()[3];
    EXPECT_FALSE(anonymous.IsOwnedByBlueprint());
    EXPECT_EQ(Armour(anonymous)->hp, 9);
    ASSERT_EQ(anonymous.GetOwnChildren().size(), 1u);
    EXPECT_EQ(NameOf(*anonymous.GetOwnChildren()[0]), "_0");
    EXPECT_EQ(Armour(*m_table.Find("A_0"))->hp, 1);
    EXPECT_EQ(a->GetDependencies().size(), 3u) << "the child blueprints";
}

TEST_F(EntityBlueprintFiles, BadComponentsAreReportedAndTheRestIsKept) {
    VantTest::LogCapture log;
    EXPECT_FALSE(Read(R"(EntityBlueprint {
  name broken
  scene_object_id obj7
  NoSuchThing {
    x 1
  }
  ShieldDesc {
    charge 3
  }
  ArmourComponent {
    hp lots
  }
  ShieldComponent {
    charge 4
  }
}
EntityBlueprint {
  name after
  ArmourComponent {
    hp 2
  }
}
)"));
    const std::string text = log.Take();
    EXPECT_NE(text.find("Entity scene entity/blueprint name: obj7, unknown component name: NoSuchThing"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Entity entity/blueprint name: obj7, could not deserialize component: ArmourComponent and "
                        "will be unavailable"),
              std::string::npos)
        << text;

    EntityBlueprint* broken = m_table.Find("broken");
    ASSERT_NE(broken, nullptr) << "the blueprint is still defined";
    EXPECT_NE(broken->FindComponent(Vant::TypeHashOf<ShieldDesc>(), false), nullptr) << "an earlier block stays";
    EXPECT_EQ(Armour(*broken), nullptr) << "the failed one goes";
    EXPECT_EQ(broken->FindComponent(Vant::TypeHashOf<ShieldComponent>(), false), nullptr) << "later ones are unread";
    ASSERT_EQ(m_defined.size(), 2u) << "the next definition is read all the same";
    EXPECT_EQ(Armour(*m_defined[1])->hp, 2);
}

TEST_F(EntityBlueprintFiles, MalformedFilesDefineNothing) {
    const char* files[] = {
        "EntityBlueprint {\n name open\n ArmourComponent {\n  hp 1\n }\n",
        "EntityBlueprint {\n name stray\n}\n}\n",
        "EntityBlueprint {\n name \"unterminated\n}\n",
        "#if X\nEntityBlueprint {\n name cond\n}\n",
    };
    for (const char* file : files) {
        m_table.m_blueprints.clear();
        VantTest::LogCapture log;
        EXPECT_FALSE(Read(file)) << file;
        const std::string text = log.Take();
        EXPECT_NE(text.find("units/test.ent"), std::string::npos) << text;
        EXPECT_TRUE(m_defined.empty()) << file;
        EXPECT_EQ(m_table.Size(), 0u) << file;
    }
    VantTest::LogCapture log;
    EXPECT_FALSE(Read("EntityBlueprint {\n ArmourComponent {\n  hp 1\n }\n}\n"))
        << "a top-level definition needs a name";
    EXPECT_TRUE(m_defined.empty());
}

TEST_F(EntityBlueprintFiles, LoopsThroughChildrenOrBasesAreRefused) {
    VantTest::LogCapture log;
    EXPECT_FALSE(Read(R"(EntityBlueprint {
  name self
  children {
    EntityBlueprint {
      name self
    }
  }
}
EntityBlueprint {
  name P
  children {
    EntityBlueprint {
      name Q
      children {
        EntityBlueprint {
          name P
        }
      }
    }
  }
}
)"));
    EXPECT_TRUE(
        Read("EntityBlueprint {\n name X\n base_blueprint Y\n}\nEntityBlueprint {\n name Y\n base_blueprint X\n}\n"));
    EXPECT_TRUE(m_table.Find("self")->GetOwnChildren().empty());
    EXPECT_TRUE(m_table.Find("P")->GetOwnChildren().empty());
    EXPECT_EQ(m_table.Find("Q")->GetOwnChildren().size(), 1u);
    EXPECT_TRUE(m_table.Find("Y")->GetBases().empty());
    Vant::Vector<SharedPtr<EntityTemplate>> children;
    m_table.Find("X")->GetChildren(children, true); // ends
    EXPECT_NE(log.Take().find("refused"), std::string::npos);
}

} // namespace EntityBlueprintFileTest

#pragma GCC diagnostic pop
