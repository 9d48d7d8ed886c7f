#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace EntityTemplateTest {

using Vant::EntityBlueprint;
using Vant::EntityTemplate;
using Vant::MakeShared;
using Vant::SharedPtr;
using Vant::TypeHash;

struct Health {
    int hp = 100;
    float armour = 0;
};
// Owns heap text: a lost or doubled instance shows under the leak checker.
struct Label {
    Vant::UtfString text;
};

TypeHash HealthHash() { return Vant::TypeHashOf<Health>(); }
TypeHash LabelHash() { return Vant::TypeHashOf<Label>(); }

class EntityTemplates : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        if (!registry.FindType(HealthHash())) {
            Vant::Type* health = registry.GetType<Health>();
            health->AddField<int>("hp", offsetof(Health, hp));
            health->AddField<float>("armour", offsetof(Health, armour));
        }
        if (!registry.FindType(LabelHash()))
            registry.GetType<Label>()->AddField<Vant::UtfString>("text", offsetof(Label, text));
    }

    static SharedPtr<EntityBlueprint> Blueprint(const char* name) {
        return MakeShared<EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView(name));
    }
    static Health* AddHealth(EntityTemplate& t, int hp) {
        auto* health = static_cast<Health*>(t.AddComponent(HealthHash()));
        if (health)
            health->hp = hp;
        return health;
    }
    static int FoundHp(const EntityTemplate& t, bool searchBases) {
        const auto* health = static_cast<const Health*>(t.FindComponent(HealthHash(), searchBases));
        return health ? health->hp : -1;
    }
};

TEST_F(EntityTemplates, FindComponentFollowsOwnRemovedAndBaseOrder) {
    auto a = Blueprint("A");
    auto b = Blueprint("B");
    AddHealth(*a, 1);
    AddHealth(*b, 2);

    struct Case {
        const char* what;
        bool own, removed, withA, withB, searchBases;
        int expected;
    };
    const Case cases[] = {
        {"own instance, no bases", true, false, false, false, true, 7},
        {"own instance wins over the removed set", true, true, true, true, true, 7},
        {"own instance wins over bases", true, false, true, true, true, 7},
        {"first base wins", false, false, true, true, true, 1},
        {"second base when the first lacks it", false, false, false, true, true, 2},
        {"removed set hides bases", false, true, true, true, true, -1},
        {"without searching bases they are never looked at", false, false, true, true, false, -1},
        {"without searching bases the removed set is ignored", true, true, false, false, false, 7},
        {"nothing anywhere", false, false, false, false, true, -1},
    };
    for (const Case& c : cases) {
        EntityTemplate t;
        if (c.withA)
            t.AddBase(a);
        if (c.withB)
            t.AddBase(b);
        if (c.own)
            AddHealth(t, 7);
        if (c.removed)
            t.GetRemovedList().insert(HealthHash());
        EXPECT_EQ(FoundHp(t, c.searchBases), c.expected) << c.what;
    }
}

TEST_F(EntityTemplates, ARemovalInABaseHidesTheTypeFromDerivedTemplates) {
    auto root = Blueprint("Root");
    AddHealth(*root, 1);
    auto middle = Blueprint("Middle");
    middle->AddBase(root);
    middle->RemoveComponent(HealthHash(), true);
    EntityTemplate leaf;
    leaf.AddBase(middle);
    EXPECT_EQ(FoundHp(leaf, true), -1);
    AddHealth(leaf, 3);
    EXPECT_EQ(FoundHp(leaf, true), 3);
}

TEST_F(EntityTemplates, RemoveComponentAndAddBase) {
    auto base = Blueprint("Base");
    AddHealth(*base, 5);
    EntityTemplate t;
    t.AddBase(base);

    t.RemoveComponent(LabelHash(), true); // nobody provides it
    EXPECT_TRUE(t.GetRemovedList().empty());

    t.RemoveComponent(HealthHash(), false); // not owned, bases not asked
    EXPECT_TRUE(t.GetRemovedList().empty());

    t.RemoveComponent(HealthHash(), true);
    EXPECT_EQ(FoundHp(t, true), -1);
    Vant::Vector<TypeHash> hashes;
    t.CollectComponentHashes(hashes, true);
    EXPECT_EQ(hashes.size(), 1u) << "a template's removed set filters only its own components";

    t.AddBase(Blueprint("Other"));
    EXPECT_TRUE(t.GetRemovedList().empty()) << "a new base empties the removed set";
    EXPECT_EQ(FoundHp(t, true), 5);

    AddHealth(t, 9);
    t.RemoveComponent(HealthHash(), true);
    EXPECT_EQ(FoundHp(t, false), -1) << "an own instance goes first";
    EXPECT_TRUE(t.GetRemovedList().empty());
}

TEST_F(EntityTemplates, AddComponentOncePerTypeAndUnremove) {
    EntityTemplate t;
    Health* first = AddHealth(t, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.AddComponent(HealthHash()), nullptr);
    EXPECT_EQ(first->hp, 4) << "the owned instance stays";
    EXPECT_EQ(t.AddComponent(TypeHash(0x12345678u)), nullptr) << "a type the registry does not know";

    t.GetRemovedList().insert(LabelHash());
    EXPECT_NE(t.AddComponentAndUnremove(LabelHash()), nullptr);
    EXPECT_TRUE(t.GetRemovedList().empty());

    ASSERT_EQ(t.GetComponents().size(), 2u);
    EXPECT_LT(t.GetComponents().begin()->hash, (t.GetComponents().begin() + 1)->hash) << "kept in hash order";
    EXPECT_TRUE(t.RemoveOwnComponent(HealthHash()));
    EXPECT_FALSE(t.RemoveOwnComponent(HealthHash()));
}

TEST_F(EntityTemplates, CopiesOwnTheirComponentsAndShareTheirChildren) {
    EntityTemplate source;
    AddHealth(source, 8);
    static_cast<Label*>(source.AddComponent(LabelHash()))->text = "a label long enough to live on the heap";
    EntityTemplate child;
    AddHealth(child, 1);
    source.AddChild(child);
    source.AddBase(Blueprint("Base"));

    EntityTemplate copy(source);
    EXPECT_NE(copy.FindComponent(HealthHash(), false), source.FindComponent(HealthHash(), false));
    EXPECT_EQ(FoundHp(copy, false), 8);
    static_cast<Health*>(copy.FindComponent(HealthHash(), false))->hp = 9;
    EXPECT_EQ(FoundHp(source, false), 8);
    ASSERT_EQ(copy.GetOwnChildren().size(), 1u);
    EXPECT_EQ(copy.GetOwnChildren()[0].get(), source.GetOwnChildren()[0].get());
    EXPECT_EQ(copy.GetBases().size(), 1u);
    EXPECT_NE(source.GetOwnChildren()[0].get(), &child) << "the template form of AddChild copies";

    auto blueprint = Blueprint("Assigned");
    EntityTemplate assigned;
    assigned = *blueprint;
    EXPECT_FALSE(assigned.IsOwnedByBlueprint());

    EntityTemplate moved(std::move(copy));
    EXPECT_EQ(FoundHp(moved, false), 9);
    EXPECT_TRUE(copy.GetComponents().empty());
    EXPECT_TRUE(copy.GetOwnChildren().empty());
    copy = std::move(moved);
    EXPECT_EQ(FoundHp(copy, false), 9);
}

TEST_F(EntityTemplates, GetChildrenWithBasesIsDepthFirst) {
    EntityTemplate c1, c2, c3;
    auto grand = Blueprint("Grand");
    grand->AddChild(c3);
    auto base = Blueprint("Base");
    base->AddChild(c2);
    base->AddBase(grand);
    EntityTemplate t;
    t.AddChild(c1);
    t.AddBase(base);

    const auto own = t.GetChildren(false);
    ASSERT_EQ(own.size(), 1u);
    const auto all = t.GetChildren(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].get(), t.GetOwnChildren()[0].get());
    EXPECT_EQ(all[1].get(), base->GetOwnChildren()[0].get());
    EXPECT_EQ(all[2].get(), grand->GetOwnChildren()[0].get());

    // A blueprint child is the blueprint's own template and keeps the blueprint alive.
    EntityTemplate holder;
    {
        auto shared = Blueprint("Shared");
        holder.AddChild(shared);
        EXPECT_EQ(holder.GetOwnChildren()[0].get(), static_cast<EntityTemplate*>(shared.get()));
    }
    EXPECT_TRUE(holder.GetOwnChildren()[0]->IsOwnedByBlueprint());
}

TEST_F(EntityTemplates, CollectAndStripAgainstBases) {
    auto base = Blueprint("Base");
    AddHealth(*base, 10);
    static_cast<Label*>(base->AddComponent(LabelHash()))->text = "same";

    EntityTemplate t;
    t.AddBase(base);
    AddHealth(t, 10)->armour = 0.5f; // differs in one field only
    static_cast<Label*>(t.AddComponent(LabelHash()))->text = "same";

    Vant::Vector<TypeHash> hashes{LabelHash()};
    t.CollectComponentHashes(hashes, true);
    EXPECT_EQ(hashes.size(), 2u) << "sorted and without duplicates, earlier content included";

    t.StripComponentsEqualToBases();
    EXPECT_NE(t.FindComponent(HealthHash(), false), nullptr);
    EXPECT_EQ(t.FindComponent(LabelHash(), false), nullptr);

    EntityTemplate alone;
    AddHealth(alone, 10);
    alone.StripComponentsEqualToBases();
    EXPECT_NE(alone.FindComponent(HealthHash(), false), nullptr) << "no bases: nothing to strip";
}

TEST_F(EntityTemplates, BaseCyclesAreRefused) {
    auto a = Blueprint("A");
    auto b = Blueprint("B");
    auto c = Blueprint("C");
    EXPECT_FALSE(a->AddBase(a));
    EXPECT_TRUE(b->AddBase(a));
    EXPECT_TRUE(c->AddBase(b));
    a->GetRemovedList().insert(HealthHash());
    EXPECT_FALSE(a->AddBase(c));
    EXPECT_FALSE(a->SetBase(c));
    EXPECT_TRUE(a->GetBases().empty());
    EXPECT_EQ(a->GetRemovedList().size(), 1u) << "a refused base changes nothing";
    EXPECT_EQ(FoundHp(*c, true), -1); // and the search ends
    EXPECT_TRUE(a->AddBase(Blueprint("D"))) << "a diamond is no cycle";
    c->AddBase(a);
    EXPECT_EQ(c->GetBases().size(), 2u);
}

TEST_F(EntityTemplates, BlueprintsAreNamedResources) {
    EntityBlueprint dummy;
    EXPECT_STREQ(dummy.GetName().c_str(), "dummy");
    EXPECT_TRUE(dummy.IsOwnedByBlueprint());
    EXPECT_EQ(dummy.GetResourceTypeHash(), TypeHash(0x3E4F4DFDu));

    auto named = Blueprint("Turret");
    AddHealth(*named, 3);
    EXPECT_EQ(named->GetNameHash(), Vant::StringHash("Turret"));
    EntityBlueprint copy(*named);
    EXPECT_STREQ(copy.GetName().c_str(), "Turret");
    EXPECT_TRUE(copy.IsOwnedByBlueprint());
    EXPECT_EQ(FoundHp(copy, false), 3);
    EXPECT_NE(copy.FindComponent(HealthHash(), false), named->FindComponent(HealthHash(), false));
}

TEST_F(EntityTemplates, TemplatesRoundTripThroughTextAndBinaryArchives) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterEntityTemplateTypes(registry);
    const Vant::Type& templateType = *registry.FindType(Vant::MakeTypeHash("EntityTemplate"));

    EntityTemplate source;
    AddHealth(source, 42)->armour = 1.5f;
    static_cast<Label*>(source.AddComponent(LabelHash()))->text = "Wächter";
    source.GetRemovedList().insert(TypeHash(0x1234u));

    auto check = [&](EntityTemplate& back, const char* form) {
        EXPECT_EQ(FoundHp(back, false), 42) << form;
        ASSERT_NE(back.FindComponent(LabelHash(), false), nullptr) << form;
        EXPECT_STREQ(static_cast<const Label*>(back.FindComponent(LabelHash(), false))->text.c_str(), "Wächter");
        EXPECT_EQ(back.GetRemovedList(), source.GetRemovedList()) << form;
    };

    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(templateType, "t", &source));
    }
    const Vant::PTree* components = tree.FindChild("t/components");
    ASSERT_NE(components, nullptr);
    std::string order;
    for (const auto& [key, node] : *components)
        order += std::string(key.c_str()) + " ";
    EXPECT_EQ(order, "Health Label ") << "text orders components by type name";
    {
        // An entry naming no type is skipped.
        tree.GetOrAddChild("t/components").AddChild("NoSuchComponent", "1");
        EntityTemplate back;
        Vant::TextSerializer reader(tree, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(templateType, "t", &back));
        check(back, "text");
    }

    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(templateType, "t", &source));
    }
    stream.Seek(0, 0);
    {
        EntityTemplate back;
        Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(templateType, "t", &back));
        check(back, "binary");
    }

    // A type hash nobody registered: the data cannot be skipped, so reading stops with an error.
    Vant::MemoryStream fixed;
    {
        Vant::BinarySerializer writer(fixed, Vant::Serializer::kWriting, Vant::BinarySerializer::kOptionBase);
        ASSERT_TRUE(writer.SerializeValue(templateType, "t", &source));
    }
    std::string bytes(reinterpret_cast<const char*>(fixed.GetData()), static_cast<std::size_t>(fixed.GetSize()));
    const std::uint32_t health = Vant::ToUint(HealthHash());
    const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&health), 4));
    ASSERT_NE(at, std::string::npos);
    const std::uint32_t unknown = 0x0BADF00Du;
    bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&unknown), 4));
    Vant::MemoryStream broken;
    broken.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    broken.Seek(0, 0);
    EntityTemplate back;
    Vant::BinarySerializer reader(broken, Vant::Serializer::kReading);
    EXPECT_THROW(reader.SerializeValue(templateType, "t", &back), Vant::SerializeException);
}

// Children travel whole; of the bases only the first one's name is kept, and reading finds it among
// the blueprints the resource manager knows (an unknown name adds nothing). A blueprint writes its
// name beside the template's fields.
TEST_F(EntityTemplates, ChildrenBasesAndBlueprintsInArchives) {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterEntityTemplateTypes(registry);
    const Vant::Type& templateType = *registry.FindType(Vant::MakeTypeHash("EntityTemplate"));
    std::map<std::string, std::string> fieldTypes;
    for (const auto& entry : templateType.GetFields())
        fieldTypes[entry.field.GetName()] = entry.field.GetType()->GetName();
    EXPECT_EQ(fieldTypes, (std::map<std::string, std::string>{{"components", "CompContainer"},
                                                              {"children", "Vector_EntityTemplate2"},
                                                              {"removed_components", "FlatSet_TypeHash"},
                                                              {"base_blueprints", "Vector_EntityBlueprint2"}}));

    Vant::ResourceManager manager;
    auto* plugin = manager.AddPlugin(Vant::MakeUnique<Vant::EntityBlueprintResourcePlugin>(Vant::GetAllocatorCore()));
    const SharedPtr<EntityBlueprint> known = Blueprint("archive_known");
    plugin->AddResourceWithoutPath(known);
    Vant::ResourceManager::SetInstance(&manager);

    EntityTemplate source;
    AddHealth(source, 1);
    EntityTemplate first, second;
    AddHealth(first, 2);
    AddHealth(second, 3);
    EntityTemplate grandchild;
    AddHealth(grandchild, 4);
    second.AddChild(grandchild);
    source.AddChild(first);
    source.AddChild(second);
    source.AddBase(known);
    source.AddBase(Blueprint("archive_second"));
    EntityTemplate unknownBase;
    unknownBase.AddBase(Blueprint("archive_unknown"));

    auto check = [&](EntityTemplate& back, const char* form) {
        ASSERT_EQ(back.GetOwnChildren().size(), 2u) << form;
        EXPECT_EQ(FoundHp(*back.GetOwnChildren()[0], false), 2) << form;
        ASSERT_EQ(back.GetOwnChildren()[1]->GetOwnChildren().size(), 1u) << form;
        EXPECT_EQ(FoundHp(*back.GetOwnChildren()[1]->GetOwnChildren()[0], false), 4) << form;
        ASSERT_EQ(back.GetBases().size(), 1u) << form;
        EXPECT_EQ(back.GetBases()[0], known) << form;
    };

    Vant::PTree tree;
    {
        Vant::TextSerializer writer(tree, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(templateType, "t", &source));
        ASSERT_TRUE(writer.SerializeValue(templateType, "u", &unknownBase));
    }
    ASSERT_NE(tree.FindChild("t/base_blueprint"), nullptr);
    EXPECT_STREQ(tree.FindChild("t/base_blueprint")->GetValue().c_str(), "archive_known");
    EXPECT_EQ(tree.FindChild("t/base_blueprints"), nullptr);
    {
        EntityTemplate back, backUnknown;
        Vant::TextSerializer reader(tree, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(templateType, "t", &back));
        ASSERT_TRUE(reader.SerializeValue(templateType, "u", &backUnknown));
        check(back, "text");
        EXPECT_TRUE(backUnknown.GetBases().empty());
    }
    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(templateType, "t", &source));
    }
    stream.Seek(0, 0);
    {
        EntityTemplate back;
        Vant::BinarySerializer reader(stream, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(templateType, "t", &back));
        check(back, "binary");
    }

    const Vant::Type& blueprintType = *registry.GetType<EntityBlueprint>();
    const SharedPtr<EntityBlueprint> named = Blueprint("archive_named");
    AddHealth(*named, 9);
    Vant::PTree blueprintTree;
    {
        Vant::TextSerializer writer(blueprintTree, Vant::Serializer::kWriting);
        ASSERT_TRUE(writer.SerializeValue(blueprintType, "b", named.get()));
    }
    EXPECT_STREQ(blueprintTree.FindChild("b/name")->GetValue().c_str(), "archive_named");
    {
        EntityBlueprint back;
        Vant::TextSerializer reader(blueprintTree, Vant::Serializer::kReading);
        ASSERT_TRUE(reader.SerializeValue(blueprintType, "b", &back));
        EXPECT_STREQ(back.GetName().c_str(), "archive_named");
        EXPECT_EQ(back.GetNameHash(), Vant::StringHash("archive_named"));
        EXPECT_EQ(FoundHp(back, false), 9);
    }
    Vant::ResourceManager::SetInstance(nullptr);
}

} // namespace EntityTemplateTest

#pragma GCC diagnostic pop
