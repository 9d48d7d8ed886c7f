#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/vant/entity/DefaultWorldCustomizer.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCreateSystem.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "marrowlance/entity/minimap/Minimap.h"
#include "marrowlance/entity/minimap/MinimapSystem.h"
#include "marrowlance/entity/minimap/MinimapSystemComponent.h"
#include "marrowlance/entity/tamskpoint/TamskPointSystem.h"
#include "marrowlance/events/ChangeActiveMinimapRequest.h"
#include "marrowlance/events/ChangeMinimapStateRequest.h"
#include "marrowlance/events/PlayerControlledEntityChangeEvent.h"
#include "marrowlance/events/PlayerCreatedEvent.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace MinimapSystemTest {

using Marrowlance::MinimapType;

// Hears every request to switch the shown minimap.
class MinimapRequestProbe : public Vant::System {
public:
    VANT_SELF_AWARE_TYPE(MinimapRequestProbe)
    void Init(Vant::World& world) override {
        Vant::System::Init(world);
        Subscribe<Marrowlance::ChangeActiveMinimapRequest>(
            [this](Marrowlance::ChangeActiveMinimapRequest& request) { requests.push_back(request); });
    }
    std::vector<Marrowlance::ChangeActiveMinimapRequest> requests;
};

// A world with the minimap system, started; requests are posted and dispatched as the bus does.
struct MinimapWorld {
    MinimapWorld() : world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {}) {
        minimaps = world.CreateSystem<Marrowlance::MinimapSystem>(nullptr);
        minimaps->Start();
    }
    template <class E> void Post(const E& event) { world.GetEntityEventBus().PostLocked(event); }
    void Dispatch() { Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f); }
    Marrowlance::MinimapSystemComponent& Component() { return *minimaps->GetMinimapComponent(); }
    void Interfere(std::uint8_t state) {
        Post(Marrowlance::ChangeMinimapStateRequest{state, 0});
        Dispatch();
    }

    Vant::World world;
    Marrowlance::MinimapSystem* minimaps = nullptr;
};

TEST(MinimapSystem, StartMakesOneRecordOnAnEntityOfItsOwn) {
    MinimapWorld w;
    ASSERT_NE(w.minimaps->GetMinimapComponent(), nullptr);
    const Marrowlance::MinimapSystemComponent& component = w.Component();
    EXPECT_EQ(component.static_entity, Vant::Entity());
    EXPECT_EQ(component.dynamic_entity, Vant::Entity());
    EXPECT_EQ(component.interferences, 0);
    EXPECT_EQ(component.minimap_type, MinimapType::Small);
    EXPECT_FALSE(component.initialized);
    EXPECT_EQ(w.world.GetEntityCount(), 1);
}

// A loaded world brings its record: the system takes it as it is.
TEST(MinimapSystem, StartKeepsARecordTheWorldHolds) {
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    auto* minimaps = world.CreateSystem<Marrowlance::MinimapSystem>(nullptr);
    const Vant::Entity holder = world.CreateEntity();
    Marrowlance::MinimapSystemComponent saved;
    saved.interferences = 2;
    saved.minimap_type = MinimapType::Big;
    ASSERT_NE(world.AddComponent<Marrowlance::MinimapSystemComponent>(holder, saved), nullptr);
    minimaps->Start();
    EXPECT_EQ(minimaps->GetMinimapEntity(), holder);
    EXPECT_EQ(minimaps->GetMinimapComponent()->interferences, 2);
    EXPECT_EQ(minimaps->GetMinimapComponent()->minimap_type, MinimapType::Big);
    EXPECT_EQ(world.GetEntityCount(), 1);
}

TEST(MinimapSystem, NewMinimapShowsInterferenceWhileOneRuns) {
    struct Case {
        std::int32_t interferences;
        bool shown;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.interferences);
        MinimapWorld w;
        w.Component().interferences = c.interferences;
        const auto minimap = w.minimaps->CreateMinimap(3, MinimapType::Big);
        EXPECT_EQ(minimap->HasInterference(), c.shown);
        EXPECT_EQ(minimap->GetPlayer(), 3);
        EXPECT_EQ(minimap->GetKind(), MinimapType::Big);
        EXPECT_FALSE(minimap->IsActive());
    }
}

TEST(MinimapSystem, ANewMinimapOfAKindReplacesTheSystemsShareOnly) {
    MinimapWorld w;
    Vant::SharedPtr<Marrowlance::Minimap> first = w.minimaps->CreateMinimap(0, MinimapType::Big);
    const Vant::SharedPtr<Marrowlance::Minimap> second = w.minimaps->CreateMinimap(0, MinimapType::Big);
    EXPECT_EQ(w.minimaps->FindMinimap(MinimapType::Big), second.get());
    EXPECT_EQ(first.use_count(), 1) << "the system let go of the first";
    EXPECT_EQ(second.use_count(), 2);
    EXPECT_EQ(w.minimaps->FindMinimap(MinimapType::Small), nullptr);
}

TEST(MinimapSystem, UpdateShowsTheMinimapOfTheActiveKind) {
    MinimapWorld w;
    // Nothing to show without a minimap of the active kind.
    w.minimaps->Update(0.1f);
    const auto small = w.minimaps->CreateMinimap(0, MinimapType::Small);
    const auto big = w.minimaps->CreateMinimap(0, MinimapType::Big);
    w.minimaps->Update(0.1f);
    EXPECT_TRUE(small->IsActive());
    EXPECT_FALSE(big->IsActive());
}

// Switching hides the old kind at once; the new kind shows at the next update.
TEST(MinimapSystem, SwitchingTheActiveKind) {
    MinimapWorld w;
    const auto small = w.minimaps->CreateMinimap(0, MinimapType::Small);
    const auto big = w.minimaps->CreateMinimap(0, MinimapType::Big);
    w.minimaps->Update(0.1f);

    w.Post(Marrowlance::ChangeActiveMinimapRequest{MinimapType::Big, 0});
    w.Dispatch();
    EXPECT_EQ(w.Component().minimap_type, MinimapType::Big);
    EXPECT_FALSE(small->IsActive());
    EXPECT_FALSE(big->IsActive());
    w.minimaps->Update(0.1f);
    EXPECT_TRUE(big->IsActive());

    // The kind already shown: nothing changes.
    w.Post(Marrowlance::ChangeActiveMinimapRequest{MinimapType::Big, 0});
    w.Dispatch();
    EXPECT_TRUE(big->IsActive());
    EXPECT_EQ(w.Component().minimap_type, MinimapType::Big);
}

// A kind nobody made would leave the steps without a minimap to show: the request is dropped.
TEST(MinimapSystem, SwitchToAKindWithoutAMinimapIsDropped) {
    MinimapWorld w;
    const auto small = w.minimaps->CreateMinimap(0, MinimapType::Small);
    w.minimaps->Update(0.1f);
    w.Post(Marrowlance::ChangeActiveMinimapRequest{MinimapType::Big, 0});
    w.Post(Marrowlance::ChangeActiveMinimapRequest{static_cast<MinimapType>(7), 0});
    w.Dispatch();
    EXPECT_EQ(w.Component().minimap_type, MinimapType::Small);
    EXPECT_TRUE(small->IsActive());
}

// The display follows the count only when it crosses between none and one.
TEST(MinimapSystem, InterferenceCountAndDisplay) {
    MinimapWorld w;
    const auto small = w.minimaps->CreateMinimap(0, MinimapType::Small);
    const auto big = w.minimaps->CreateMinimap(0, MinimapType::Big);
    struct Step {
        std::uint8_t state;
        std::int32_t count;
        bool shown;
    };
    const Step steps[] = {{1, 1, true}, {1, 2, true}, {0, 1, true}, {0, 0, false}, {2, -1, false}, {1, 0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "state " << int(step.state) << " to count " << step.count);
        w.Interfere(step.state);
        EXPECT_EQ(w.Component().interferences, step.count);
        EXPECT_EQ(small->HasInterference(), step.shown);
        EXPECT_EQ(big->HasInterference(), step.shown);
    }
    // Past one the displays are left as they are.
    w.Interfere(1);
    small->SetInterference(false);
    w.Interfere(1);
    EXPECT_EQ(w.Component().interferences, 2);
    EXPECT_FALSE(small->HasInterference());
    EXPECT_TRUE(big->HasInterference());
}

TEST(MinimapSystem, RecordKeepsTheKindAndTheTerrainFlagOutOfSaves) {
    Vant::TypeRegistry registry;
    Marrowlance::RegisterMinimapSystemComponentType(registry);
    const Vant::Type* type = registry.FindTypeByName("MinimapSystemComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Vant::ToUint(type->GetHash()), 0x71B84D98u);
    struct Expected {
        const char* name;
        const char* type;
        bool saved;
    };
    const Expected fields[] = {{"static_entity", "Entity", true},
                               {"dynamic_entity", "Entity", true},
                               {"interferences", "int", true},
                               {"minimap_type", "uchar", false},
                               {"initialized", "bool", false}};
    EXPECT_EQ(type->GetFields().size(), std::size(fields));
    for (const Expected& e : fields) {
        SCOPED_TRACE(e.name);
        const Vant::Field* field = type->FindField(e.name);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->GetType()->GetName(), e.type);
        EXPECT_EQ((field->GetFlags() & Vant::FieldFlags::NotSerialized) == 0, e.saved);
    }
}

// The portal system holds each player's big map and sends a player back to the HUD minimap when
// the player's controlled entity changes.
struct PortalWorld : MinimapWorld {
    PortalWorld() {
        portals = world.CreateSystem<Marrowlance::TamskPointSystem>();
        probe = world.CreateSystem<MinimapRequestProbe>();
    }
    void CreatePlayer(std::int32_t player) {
        Post(Marrowlance::PlayerCreatedEvent{player});
        Dispatch();
    }
    void ChangeControlledEntity(std::uint32_t player) {
        Marrowlance::PlayerControlledEntityChangeEvent event;
        event.m_playerId = player;
        event.m_controlledEntity = world.CreateEntity();
        Post(event);
        Dispatch();
    }

    Marrowlance::TamskPointSystem* portals = nullptr;
    MinimapRequestProbe* probe = nullptr;
};

TEST(TamskPointMinimaps, CreatedPlayerGetsABigMapAndNoSwitch) {
    PortalWorld w;
    w.CreatePlayer(2);
    Marrowlance::Minimap* big = w.portals->FindBigMap(2);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetPlayer(), 2);
    EXPECT_EQ(big->GetKind(), MinimapType::Big);
    EXPECT_EQ(w.minimaps->FindMinimap(MinimapType::Big), big);
    EXPECT_EQ(w.portals->FindBigMap(0), nullptr);
    w.Dispatch();
    EXPECT_TRUE(w.probe->requests.empty());
}

TEST(TamskPointMinimaps, ControlledEntityChangeSwitchesBackOnlyPlayersWithABigMap) {
    PortalWorld w;
    w.ChangeControlledEntity(1);
    w.Dispatch();
    EXPECT_TRUE(w.probe->requests.empty());

    w.CreatePlayer(1);
    w.ChangeControlledEntity(1);
    w.Dispatch();
    ASSERT_EQ(w.probe->requests.size(), 1u);
    EXPECT_EQ(w.probe->requests[0].m_kind, MinimapType::Small);
    EXPECT_EQ(w.probe->requests[0].m_playerId, 1);

    w.ChangeControlledEntity(4);
    w.Dispatch();
    EXPECT_EQ(w.probe->requests.size(), 1u);
}

// With the small minimap made too, the big map that was shown gives way to it.
TEST(TamskPointMinimaps, ControlledEntityChangeClosesTheBigMap) {
    PortalWorld w;
    const auto small = w.minimaps->CreateMinimap(0, MinimapType::Small);
    w.CreatePlayer(0);
    w.Post(Marrowlance::ChangeActiveMinimapRequest{MinimapType::Big, 0});
    w.Dispatch();
    w.minimaps->Update(0.1f);
    ASSERT_TRUE(w.portals->FindBigMap(0)->IsActive());

    w.ChangeControlledEntity(0);
    w.Dispatch();
    EXPECT_EQ(w.Component().minimap_type, MinimapType::Small);
    EXPECT_FALSE(w.portals->FindBigMap(0)->IsActive());
    w.minimaps->Update(0.1f);
    EXPECT_TRUE(small->IsActive());
}

TEST(TamskPointMinimaps, PlayerCreatedAgainGetsANewBigMap) {
    PortalWorld w;
    w.CreatePlayer(0);
    const Vant::SharedPtr<Marrowlance::Minimap> held = w.minimaps->CreateMinimap(0, MinimapType::Big);
    w.CreatePlayer(0);
    EXPECT_NE(w.portals->FindBigMap(0), held.get());
    EXPECT_EQ(w.portals->FindBigMap(0), w.minimaps->FindMinimap(MinimapType::Big));
    EXPECT_EQ(w.portals->GetBigMaps().size(), 1u);
}

TEST(TamskPointMinimaps, WorldWithoutMinimapSystemMakesNoBigMap) {
    Vant::World world(Vant::MakeUnique<Vant::DefaultWorldCustomizer>(Vant::GetAllocatorCore()), {});
    auto* portals = world.CreateSystem<Marrowlance::TamskPointSystem>();
    world.GetEntityEventBus().PostLocked(Marrowlance::PlayerCreatedEvent{0});
    Vant::EventDispatchSystem::Update(world.GetEntityEventBus(), 0.0f);
    EXPECT_TRUE(portals->GetBigMaps().empty());
}

} // namespace MinimapSystemTest
