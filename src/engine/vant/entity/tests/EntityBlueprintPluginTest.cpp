#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/vant/entity/ComponentRegistration.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintResourcePlugin.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceHandle.h"
#include "vuz/vant/resource/ResourceManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace EntityBlueprintPluginTest {

using Vant::EntityBlueprint;
using Vant::Resource;
using Vant::SharedPtr;
using Vant::StringHash;

struct PluginHull {
    int hp = 0;
};
struct PluginEngine {
    int power = 0;
};

class PluginEventLog : public Vant::ResourceManagerListener {
public:
    void OnResourceAdded(const SharedPtr<Resource>& r) override { events.push_back("added " + Name(r)); }
    void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) override {
        events.push_back("replaced " + Name(previous) + (previous == replacement ? " in place" : " by new"));
    }
    void OnResourceRemoved(const SharedPtr<Resource>& r) override { events.push_back("removed " + Name(r)); }
    static std::string Name(const SharedPtr<Resource>& r) { return r ? r->GetName().c_str() : "(null)"; }
    std::vector<std::string> events;
};

class BlueprintPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        if (registry.GetType<PluginHull>()->GetFields().empty())
            registry.GetType<PluginHull>()->AddField<int>("hp", offsetof(PluginHull, hp));
        if (registry.GetType<PluginEngine>()->GetFields().empty())
            registry.GetType<PluginEngine>()->AddField<int>("power", offsetof(PluginEngine, power));
    }

    BlueprintPlugin() {
        plugin = static_cast<Vant::EntityBlueprintResourcePlugin*>(
            manager.AddPlugin(Vant::MakeUnique<Vant::EntityBlueprintResourcePlugin>(Vant::GetAllocatorCore())));
        plugin->AddListener(&listener);
    }
    ~BlueprintPlugin() override { plugin->RemoveListener(&listener); }

    // The log of the parse is added to `logged`.
    // Compact texts: "; " separates lines.
    bool Parse(std::string text, bool reparse = false) {
        for (std::size_t at = text.find("; "); at != std::string::npos; at = text.find("; ", at))
            text.replace(at, 2, "\n");
        Vant::MemoryStream stream;
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.Seek(0, 0);
        VantTest::LogCapture capture;
        const bool ok = plugin->Parse(stream, "units/test.ent", reparse);
        logged += capture.Take();
        return ok;
    }
    std::string TakeLog() { return std::exchange(logged, std::string()); }
    SharedPtr<EntityBlueprint> Find(const char* name) { return manager.Get<EntityBlueprint>(StringHash(name)); }
    static int Hull(const Vant::EntityTemplate& t) {
        const auto* hull = static_cast<const PluginHull*>(t.FindComponent(Vant::TypeHashOf<PluginHull>(), true));
        return hull ? hull->hp : -1;
    }

    Vant::ResourceManager manager;
    Vant::EntityBlueprintResourcePlugin* plugin = nullptr;
    PluginEventLog listener;
    std::string logged;
};

// A name used as a base before its definition is a placeholder that the definition fills in place:
// the listeners hear "added" twice for it, the replacement is logged, and the blueprint that named
// it sees the definition. A second definition of a defined name is ignored without a message.
TEST_F(BlueprintPlugin, PlaceholdersAreFilledInPlaceAndTheFirstDefinitionWins) {
    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name tank; base_blueprint chassis; PluginEngine {; power 5; }; })"));
    const SharedPtr<EntityBlueprint> placeholder = Find("chassis");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->GetComponents().empty());
    EXPECT_EQ(Hull(*Find("tank")), -1);

    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name chassis; PluginHull {; hp 70; }; })"));
    EXPECT_EQ(Find("chassis"), placeholder) << "filled in the same object";
    EXPECT_EQ(Hull(*Find("tank")), 70);

    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name chassis; PluginHull {; hp 1; }; })"));
    EXPECT_EQ(Hull(*Find("chassis")), 70);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added chassis", "added tank", "added chassis"}));
    const std::string text = TakeLog();
    EXPECT_NE(text.find("Added blueprint with name tank"), std::string::npos) << text;
    EXPECT_NE(text.find("Replacing blueprint with name chassis"), std::string::npos) << text;
    EXPECT_EQ(text.find("Replacing blueprint with name tank"), std::string::npos) << text;
}

// A reparse puts a new object in the table (readers of the old one are undisturbed), tells the
// listeners, and rebuilds the blueprints based on the old object onto the new one.
TEST_F(BlueprintPlugin, AReparseReplacesTheObjectAndPatchesBlueprintsBasedOnIt) {
    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name hull; PluginHull {; hp 10; }; }
EntityBlueprint {; name boat; base_blueprint hull; PluginEngine {; power 1; }; }
EntityBlueprint {; name fast_boat; base_blueprint boat; })"));
    const SharedPtr<EntityBlueprint> oldHull = Find("hull");
    const SharedPtr<EntityBlueprint> oldBoat = Find("boat");
    listener.events.clear();

    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name hull; PluginHull {; hp 99; }; })", true));
    const SharedPtr<EntityBlueprint> newHull = Find("hull");
    ASSERT_NE(newHull, oldHull);
    EXPECT_EQ(Hull(*oldHull), 10);
    EXPECT_EQ(Hull(*newHull), 99);
    EXPECT_EQ(Hull(*Find("boat")), 99);
    EXPECT_EQ(Hull(*Find("fast_boat")), 99);
    EXPECT_EQ(Hull(*oldBoat), 10) << "the old objects stay as they were";
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"replaced hull by new", "replaced boat by new", "replaced fast_boat by new"}));
}

// Blocks that define nothing are skipped; an unnamed definition is refused with a message and the
// rest of the file still read; a file with a syntax error defines nothing at all.
TEST_F(BlueprintPlugin, BadBlocksAndFilesLoseNothingElse) {
    EXPECT_TRUE(Parse(R"(Other {; name x; }
EntityBlueprint {; PluginHull {; hp 3; }; }
EntityBlueprint {; name after; PluginHull {; hp 4; }; })"));
    EXPECT_EQ(Find("x"), nullptr);
    ASSERT_NE(Find("after"), nullptr);
    EXPECT_EQ(plugin->GetResourceCount(), 1u);
    EXPECT_NE(TakeLog().find("without a name"), std::string::npos);

    EXPECT_FALSE(Parse(R"(EntityBlueprint {; name good; PluginHull {; hp 1; }; }
EntityBlueprint {; name broken; PluginHull {; hp 2; )"));
    EXPECT_EQ(Find("good"), nullptr);
    EXPECT_EQ(Find("broken"), nullptr);
    EXPECT_NE(TakeLog().find("syntax errors"), std::string::npos);
}

// Post-processors see each loaded blueprint's component of their type, inherited ones included
// (changing the base's instance); a type nobody provides is not called; Unload drops the table entry.
TEST_F(BlueprintPlugin, PostprocessorsAndUnload) {
    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name plain; PluginEngine {; power 1; }; }
EntityBlueprint {; name derived; base_blueprint plain; })"));
    plugin->GetPostprocess().OnResourceLoaded(Find("derived")); // an empty table: nothing

    std::vector<std::string> calls;
    plugin->RegisterComponentPostprocess<PluginEngine>(
        [](PluginEngine* engine, EntityBlueprint*) { engine->power += 10; });
    plugin->RegisterComponentPostprocess(
        Vant::TypeHashOf<PluginHull>(), [&calls](void*, EntityBlueprint* b) { calls.push_back(b->GetName().c_str()); });
    plugin->GetPostprocess().OnResourceLoaded(Find("derived"));
    EXPECT_TRUE(calls.empty());
    const auto* engine =
        static_cast<const PluginEngine*>(Find("plain")->FindComponent(Vant::TypeHashOf<PluginEngine>(), false));
    EXPECT_EQ(engine->power, 11);

    const SharedPtr<EntityBlueprint> derived = Find("derived");
    const SharedPtr<EntityBlueprint> plain = Find("plain");
    plugin->Unload(plain);
    EXPECT_EQ(Find("plain"), nullptr);
    EXPECT_EQ(derived->GetBases().front(), plain);
    EXPECT_EQ(listener.events.back(), "removed plain");
}

class BlueprintSpawning : public BlueprintPlugin {
protected:
    BlueprintSpawning() {
        Vant::ResourceManager::SetInstance(&manager);
        world.RegisterComponentManager<PluginHull>(Vant::ComponentManagerBase::Create());
        Vant::TypeRegistry::GetInstance()->GetType<Vant::TransformComponent>();
        world.GetEcs().RegisterComponentType(Vant::TypeHashOf<Vant::TransformComponent>());
    }
    ~BlueprintSpawning() override { Vant::ResourceManager::SetInstance(nullptr); }

    int HullOf(Vant::Entity e) {
        const PluginHull* hull = world.GetComponent<PluginHull>(e);
        return hull ? hull->hp : -1;
    }

    Vant::World world;
};

// Spawns by name and by handle find blueprints through the resource manager; an unknown name spawns
// "error" in its place; without "error" either the entity keeps only its transform. Creating
// without a transform from an unknown name makes nothing.
TEST_F(BlueprintSpawning, UnknownNamesFallBackToError) {
    const Vant::Transform identity = Vant::Transform::Identity();
    Vant::Entity bare;
    {
        VantTest::LogCapture capture;
        bare = world.SpawnEntityFromBlueprint(StringHash("nowhere"), identity);
        logged = capture.Take();
    }
    EXPECT_TRUE(world.IsAlive(bare));
    EXPECT_NE(world.GetComponent<Vant::TransformComponent>(bare), nullptr);
    EXPECT_EQ(HullOf(bare), -1);
    EXPECT_NE(TakeLog().find("no blueprint \"error\""), std::string::npos);

    ASSERT_TRUE(Parse(R"(EntityBlueprint {; name error; PluginHull {; hp 404; }; }
EntityBlueprint {; name scout; PluginHull {; hp 20; }; })"));
    EXPECT_EQ(HullOf(world.SpawnEntityFromBlueprint(StringHash("scout"), identity)), 20);
    EXPECT_EQ(HullOf(world.SpawnEntityFromBlueprint(StringHash("nowhere"), identity)), 404);
    const Vant::ResourceHandle<EntityBlueprint> handle(StringHash("scout"));
    EXPECT_EQ(HullOf(world.SpawnEntityFromBlueprint(handle, identity)), 20);
    EXPECT_EQ(HullOf(world.SpawnEntityFromBlueprint(Vant::ResourceHandle<EntityBlueprint>(), identity)), 404);

    const int count = world.GetEntityCount();
    EXPECT_FALSE(world.CreateEntityFromBlueprint(StringHash("nowhere")).IsValid());
    EXPECT_EQ(world.GetEntityCount(), count);
    const Vant::Entity created = world.CreateEntityFromBlueprint(StringHash("scout"));
    EXPECT_EQ(HullOf(created), 20);
    EXPECT_EQ(world.GetComponent<Vant::TransformComponent>(created), nullptr);
}

} // namespace EntityBlueprintPluginTest

#pragma GCC diagnostic pop
