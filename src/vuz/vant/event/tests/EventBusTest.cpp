#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vuz/vant/event/EntityEventNode.h"
#include "vuz/vant/event/EventObserver.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace BusTest {
struct AlphaEvent {
    int value;
};
struct BetaEvent {
    int value;
};
struct HitEntityEvent : Vant::EntityEventBase {
    int value;
};
struct MeleeBase : Vant::EntityEventBase {
    int strength;
};
struct MeleeHitEvent : MeleeBase {
    int value;
};
// Derives from the base but has a start-up id: it has no reflection and is not forwarded.
struct UnreflectedEntityEvent : Vant::EntityEventBase {
    int value;
};
struct WideEntityEvent : Vant::EntityEventBase {
    int value;
    char padding[16];
};
struct FrameworkPing {
    int thread;
    int sequence;
};
// Its text lives on the heap: a posting record that outlives its event reads freed memory.
struct NoteEvent {
    std::string text;
};
} // namespace BusTest

VANT_EVENT_TYPE_HASH(BusTest::AlphaEvent);
VANT_EVENT_TYPE_HASH(BusTest::BetaEvent);
VANT_EVENT_TYPE_HASH(BusTest::HitEntityEvent);
VANT_EVENT_TYPE_HASH(BusTest::MeleeHitEvent);
VANT_EVENT_GENERATED_ID(BusTest::UnreflectedEntityEvent);
VANT_EVENT_TYPE_HASH(BusTest::WideEntityEvent);
VANT_EVENT_GENERATED_ID(BusTest::FrameworkPing);
VANT_EVENT_TYPE_HASH(BusTest::NoteEvent);

namespace {

using namespace BusTest;
using Vant::Entity;
using Vant::NullBusAddress;
using Vant::WorldEventBuses;
using SystemBus = Vant::EventBus<Vant::SystemEventBusTraits>;
using ComponentBus = Vant::EventBus<Vant::ComponentEventBusTraits>;
using FrameworkBus = Vant::EventBus<Vant::FrameworkEventBusTraits>;
using SystemNode = Vant::EventNodeAddressPolicyGlobal<SystemBus, NullBusAddress>;
using ComponentNode = Vant::EventNodeAddressPolicyId<ComponentBus, int>;
using FrameworkNode = Vant::EventNodeAddressPolicyGlobal<FrameworkBus, Vant::FrameworkNullBusAddress>;

// A system with a member handler per type, writing to a shared log.
struct Recorder : Vant::WorldEventNode {
    explicit Recorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnAlpha(AlphaEvent& event) { m_log->push_back(m_name + ":A" + std::to_string(event.value)); }
    void OnBeta(BetaEvent& event) { m_log->push_back(m_name + ":B" + std::to_string(event.value)); }
    void Init() {
        Subscribe<AlphaEvent>(this, &Recorder::OnAlpha);
        Subscribe<BetaEvent>(this, &Recorder::OnBeta);
    }
    std::vector<std::string>* m_log;
    std::string m_name;
};

// A further storage of the system bus that records what is offered to it after the bus's own.
struct RecordingStorage final : Vant::EventHandlerStorage<NullBusAddress>,
                                Vant::EventHandlerContainerInterface<NullBusAddress> {
    explicit RecordingStorage(std::vector<std::string>* log) : m_log(log) {}
    Vant::EventHandlerContainerInterface<NullBusAddress>* GetContainer(Vant::EventTypeId) override { return this; }
    void RemoveHandler(const Vant::EventNodeBase*) override {}
    void DispatchQueueRange(Vant::EventQueueInterface<NullBusAddress>&, int first, int count) override {
        m_log->push_back("storage:" + std::to_string(first) + "/" + std::to_string(count));
    }
    void Dispatch(Vant::EventTypeId, NullBusAddress, void*, int) override { m_log->push_back("storage:sent"); }
    void DispatchQueue(Vant::EventQueueInterface<NullBusAddress>&) override {}
    std::vector<std::string>* m_log;
};

template <class E> void Post(SystemBus& bus, const E& event) { bus.Post<E>({}, &event, 1); }

// The forwarder knows entity events by their reflection records.
void ReflectEntityEvents() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    registry.GetType<HitEntityEvent>()->AddBase<Vant::EntityEventBase>();
    registry.GetType<MeleeBase>()->AddBase<Vant::EntityEventBase>();
    registry.GetType<MeleeHitEvent>()->AddBase<MeleeBase>();
    registry.GetType<WideEntityEvent>()->AddBase<Vant::EntityEventBase>();
}

TEST(EventBus, DeliversInPostingOrderAcrossTypesOwnContainersFirst) {
    WorldEventBuses buses;
    std::vector<std::string> log;
    Recorder system(&log, "S");
    Vant::WorldEventNode::AttachToBus(&buses, &system);
    system.Init();
    SystemBus& bus = buses.GetSystemBus();
    RecordingStorage extra(&log);
    bus.AddHandlerStorage(&extra);

    Post(bus, AlphaEvent{1});
    Post(bus, BetaEvent{2});
    Post(bus, AlphaEvent{3});
    EXPECT_TRUE(log.empty()) << "posting delivers nothing";
    buses.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"S:A1", "storage:0/1", "S:B2", "storage:0/1", "S:A3", "storage:1/1"}));
    log.clear();
    buses.Update(0.1f);
    EXPECT_TRUE(log.empty()) << "each event is delivered once";
    EXPECT_EQ(bus.GetQueues().size(), 2u);
    for (const auto& entry : bus.GetQueues())
        EXPECT_EQ(entry.second->GetEventCount(), 0u);

    bus.RemoveHandlerStorage(&extra);
    bus.RemoveHandlerStorage(&extra); // absent: nothing happens
    EXPECT_EQ(bus.GetStorages().size(), 2u) << "own storage and the entity proxy stay";
}

TEST(EventBus, EventsPostedByHandlersWaitForTheNextUpdate) {
    SystemBus bus;
    SystemNode node;
    node.SetBus(&bus);
    std::vector<int> seen;
    node.Subscribe<AlphaEvent>([&](AlphaEvent& event) {
        seen.push_back(event.value);
        if (event.value < 3) {
            // Enough to move a contiguous store: the event in hand must stay valid.
            for (int i = 0; i < 300; ++i)
                Post(bus, AlphaEvent{100});
            Post(bus, AlphaEvent{event.value + 1});
            seen.push_back(event.value);
        }
    });
    node.Subscribe<AlphaEvent>([&](AlphaEvent& event) { seen.push_back(-event.value); });
    Post(bus, AlphaEvent{1});
    bus.Update(0.0f);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, -1}));
    ASSERT_EQ(bus.GetPending().size(), 301u);
    EXPECT_EQ(bus.GetPending()[0].index, 0u);
    EXPECT_EQ(bus.GetPending()[300].index, 300u);
    seen.clear();
    bus.Update(0.0f);
    EXPECT_EQ(seen.size(), 300u * 2 + 3);
    EXPECT_EQ(seen[seen.size() - 3], 2);
}

TEST(EventBus, DelayedEventsAreDeliveredOnceByTheFirstUpdateThatFindsThemDue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float delay;
        float dt;
        int deliveredInUpdate; // 1-based
    };
    const Case cases[] = {{0.0f, 0.25f, 1}, {0.5f, 0.25f, 3},  {0.5f, 0.125f, 5},
                          {nan, 0.25f, 1},  {-1.0f, 0.25f, 1}, {0.0001f, 1.0f, 2}};
    for (const Case& c : cases) {
        SystemBus bus;
        SystemNode node;
        node.SetBus(&bus);
        std::vector<int> updates;
        int update = 0;
        node.Subscribe<AlphaEvent>([&](AlphaEvent&) { updates.push_back(update); });
        bus.PostDelayed(AlphaEvent{1}, c.delay);
        for (update = 1; update <= 8; ++update)
            bus.Update(c.dt);
        EXPECT_EQ(updates, std::vector<int>{c.deliveredInUpdate}) << c.delay << " " << c.dt;
    }

    // A delayed event comes after the events posted without delay before the update.
    SystemBus bus;
    SystemNode node;
    node.SetBus(&bus);
    std::vector<int> order;
    node.Subscribe<AlphaEvent>([&](AlphaEvent& event) { order.push_back(event.value); });
    bus.PostDelayed(AlphaEvent{2}, 0.0f);
    Post(bus, AlphaEvent{1});
    bus.Update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(EventBus, PostByIdNeedsAnExistingQueueAndKeepsTheComponentAddress) {
    SystemBus bus;
    SystemNode node;
    node.SetBus(&bus);
    std::vector<int> seen;
    node.Subscribe<AlphaEvent>([&](AlphaEvent& event) { seen.push_back(event.value); });
    const AlphaEvent event{7};
    bus.PostById(Vant::EventTypeIdOf<AlphaEvent>(), &event); // no queue yet: dropped with a message
    bus.PostDelayedById(Vant::EventTypeIdOf<AlphaEvent>(), &event, 0.0f);
    EXPECT_TRUE(bus.GetQueues().empty()) << "posting by id creates nothing";
    bus.Update(0.0f);
    EXPECT_TRUE(seen.empty());
    bus.GetOrCreateQueue<AlphaEvent>();
    bus.PostById(Vant::EventTypeIdOf<AlphaEvent>(), &event);
    bus.Update(0.0f);
    EXPECT_EQ(seen, std::vector<int>{7});

    WorldEventBuses buses;
    ComponentBus& components = buses.GetComponentBus();
    ComponentNode transforms, meshes;
    transforms.SetAddress(3);
    meshes.SetAddress(4);
    transforms.SetBus(&components);
    meshes.SetBus(&components);
    std::vector<std::string> log;
    transforms.Subscribe<AlphaEvent>([&](AlphaEvent& e) { log.push_back("t" + std::to_string(e.value)); });
    meshes.Subscribe<AlphaEvent>([&](AlphaEvent& e) { log.push_back("m" + std::to_string(e.value)); });
    components.GetOrCreateQueue<AlphaEvent>();
    const AlphaEvent one{1}, two{2}, three{3};
    components.Post<AlphaEvent>(4, &one, 1);
    components.PostById(Vant::EventTypeIdOf<AlphaEvent>(), 3, &two);
    components.PostDelayedById(Vant::EventTypeIdOf<AlphaEvent>(), 4, &three, std::numeric_limits<float>::quiet_NaN());
    buses.Update(0.1f);
    buses.Update(0.1f);
    buses.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"m1", "t2", "m3"}));
}

NoteEvent Note(int number) { return NoteEvent{std::string(400, '.') + std::to_string(number)}; }

// Runs a script on a bus: "p<n>" posts note n, "c" clears the note queue, "u" updates. Returns the
// notes each update delivers.
template <class Bus, class Node>
std::vector<std::string> RunClearScript(const std::string& script, typename Bus::Address address) {
    Bus bus;
    Node node;
    if constexpr (!std::is_empty_v<typename Bus::Address>)
        node.SetAddress(address);
    node.SetBus(&bus);
    std::string delivered;
    node.template Subscribe<NoteEvent>(
        [&](NoteEvent& note) { delivered += (delivered.empty() ? "" : " ") + note.text.substr(400); });
    std::vector<std::string> updates;
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
        if (step[0] == 'p') {
            const NoteEvent note = Note(std::stoi(step.substr(1)));
            bus.template Post<NoteEvent>(address, &note, 1);
        } else if (step == "c") {
            bus.template GetOrCreateQueue<NoteEvent>()->Clear();
        } else {
            delivered.clear();
            bus.Update(0.1f);
            updates.push_back(delivered);
        }
    }
    node.UnsubscribeAll();
    return updates;
}

TEST(EventBus, AClearedQueueDeliversNothingItHeldAndLaterPostsOnce) {
    struct Case {
        const char* script;
        std::vector<std::string> delivered; // per update
    };
    const Case cases[] = {
        {"p1 p2 c u u", {"", ""}},
        {"p1 p2 c p3 u u", {"3", ""}},
        {"p1 c p2 p3 u u", {"2 3", ""}},
        {"p1 p2 u c p3 u", {"1 2", "3"}},
        {"p1 c c p2 u", {"2"}},
        {"p1 p2 c u p3 p4 u", {"", "3 4"}},
        {"c p1 u", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ((RunClearScript<SystemBus, SystemNode>(c.script, {})), c.delivered);
        EXPECT_EQ((RunClearScript<ComponentBus, ComponentNode>(c.script, 5)), c.delivered);
        EXPECT_EQ((RunClearScript<FrameworkBus, FrameworkNode>(c.script, {})), c.delivered);
    }
}

TEST(EventBus, AQueueClearedByAHandlerDeliversNoneOfItsRemainingEvents) {
    SystemBus bus;
    SystemNode node;
    node.SetBus(&bus);
    std::vector<std::string> log;
    node.Subscribe<NoteEvent>([&](NoteEvent& note) { log.push_back(note.text.substr(400)); });
    // Clears the notes, then posts the one it names, if any.
    node.Subscribe<AlphaEvent>([&](AlphaEvent& event) {
        log.push_back("clear");
        bus.GetOrCreateQueue<NoteEvent>()->Clear();
        if (event.value != 0)
            Post(bus, Note(event.value));
    });
    Post(bus, Note(1));
    Post(bus, AlphaEvent{3});
    Post(bus, Note(2));
    bus.Update(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "clear"}));
    log.clear();
    bus.Update(0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"3"}) << "posted after the clear: delivered once, by the next update";
    log.clear();

    Post(bus, AlphaEvent{0});
    Post(bus, Note(4));
    Post(bus, AlphaEvent{0});
    Post(bus, Note(5));
    bus.Update(0.0f);
    bus.Update(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "clear"}));

    // A handler of the notes clears them: the handlers after it and the later notes get nothing.
    SystemNode reader;
    reader.SetBus(&bus);
    node.UnsubscribeAll();
    node.SetBus(&bus);
    node.Subscribe<NoteEvent>([&](NoteEvent& note) {
        log.push_back("clear" + note.text.substr(400));
        bus.GetOrCreateQueue<NoteEvent>()->Clear();
    });
    reader.Subscribe<NoteEvent>([&](NoteEvent& note) { log.push_back(note.text.substr(400)); });
    log.clear();
    Post(bus, Note(6));
    Post(bus, Note(7));
    bus.Update(0.0f);
    bus.Update(0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"clear6"});
}

TEST(EventBus, EntityEventsReachTheHandlersOfTheirEntityAfterTheSystemHandlers) {
    ReflectEntityEvents();
    WorldEventBuses buses;
    std::vector<std::string> log;
    Vant::WorldEventNode system;
    Vant::WorldEventNode::AttachToBus(&buses, &system);
    system.Subscribe<HitEntityEvent>([&](HitEntityEvent& e) { log.push_back("system" + std::to_string(e.value)); });
    system.Subscribe<AlphaEvent>([&](AlphaEvent&) { log.push_back("alpha"); });
    system.Subscribe<UnreflectedEntityEvent>([&](UnreflectedEntityEvent&) { log.push_back("unreflected"); });
    Vant::EntityEventNode x, y;
    x.Connect(&buses, Entity(10));
    y.Connect(&buses, Entity(11));
    x.Subscribe<HitEntityEvent>([&](HitEntityEvent& e) { log.push_back("x" + std::to_string(e.value)); });
    y.Subscribe<HitEntityEvent>([&](HitEntityEvent& e) { log.push_back("y" + std::to_string(e.value)); });
    x.Subscribe<MeleeHitEvent>([&](MeleeHitEvent& e) { log.push_back("melee" + std::to_string(e.value)); });
    x.Subscribe<UnreflectedEntityEvent>([&](UnreflectedEntityEvent&) { log.push_back("x-unreflected"); });
    x.Subscribe<AlphaEvent>([&](AlphaEvent&) { log.push_back("x-alpha"); });

    HitEntityEvent hit;
    hit.m_entity = Entity(10);
    hit.value = 1;
    buses.SendLocked(hit);
    EXPECT_EQ(log, (std::vector<std::string>{"system1", "x1"}));
    log.clear();

    hit.value = 2;
    buses.PostLocked(hit);
    hit.m_entity = Entity(11);
    hit.value = 3;
    buses.PostLocked(hit);
    MeleeHitEvent melee;
    melee.m_entity = Entity(10);
    melee.value = 4;
    buses.GetSystemBus().Post<MeleeHitEvent>({}, &melee, 1);
    UnreflectedEntityEvent unreflected;
    unreflected.m_entity = Entity(10);
    buses.GetSystemBus().Send(unreflected);
    buses.GetSystemBus().Send(AlphaEvent{0});
    buses.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"unreflected", "alpha", "system2", "x2", "system3", "y3", "melee4"}));
    for (const auto& entry : buses.GetEntityBus().GetQueues())
        EXPECT_EQ(entry.second->GetEventCount(), 0u);
    EXPECT_TRUE(buses.GetEntityBus().GetQueues().empty()) << "nothing is queued on the entity bus";

    // The entity moves on: the node follows it.
    log.clear();
    x.Disconnect();
    EXPECT_EQ(x.GetWorldBuses(), nullptr);
    x.Connect(&buses, Entity(11));
    x.Subscribe<HitEntityEvent>([&](HitEntityEvent& e) { log.push_back("x" + std::to_string(e.value)); });
    hit.m_entity = Entity(10);
    buses.SendLocked(hit);
    hit.m_entity = Entity(11);
    buses.SendLocked(hit);
    EXPECT_EQ(log, (std::vector<std::string>{"system3", "system3", "y3", "x3"}));
}

TEST(EventBus, TheForwarderStepsBySizeAndOffersEachEventToEveryEntityStorage) {
    ReflectEntityEvents();
    Vant::EventBus<Vant::EntityEventBusTraits> entityBus;
    Vant::EntityEventHandlerContainer forwarder(&entityBus);
    std::vector<std::uint32_t> seen;
    struct Storage final : Vant::EventHandlerStorage<Entity>, Vant::EventHandlerContainerInterface<Entity> {
        std::vector<std::uint32_t>* seen;
        Vant::EventHandlerContainerInterface<Entity>* GetContainer(Vant::EventTypeId) override { return this; }
        void RemoveHandler(const Vant::EventNodeBase*) override {}
        void DispatchQueueRange(Vant::EventQueueInterface<Entity>&, int, int) override {}
        void Dispatch(Vant::EventTypeId, Entity entity, void*, int) override { seen->push_back(entity.GetHandle()); }
        void DispatchQueue(Vant::EventQueueInterface<Entity>&) override {}
    } scripts;
    scripts.seen = &seen;
    entityBus.AddHandlerStorage(&scripts);
    WideEntityEvent events[3];
    for (int i = 0; i < 3; ++i)
        events[i].m_entity = Entity(20 + i);
    static_assert(sizeof(WideEntityEvent) == 24);
    forwarder.Dispatch(Vant::EventTypeIdOf<WideEntityEvent>(), {}, events, 3);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{20, 21, 22}));
    seen.clear();
    forwarder.Dispatch(Vant::EventTypeIdOf<AlphaEvent>(), {}, events, 3);
    EXPECT_TRUE(seen.empty());
    entityBus.RemoveHandlerStorage(&scripts);
}

TEST(EventNode, SubscriptionsLiveWhileTheNodeIsAttached) {
    SystemBus bus;
    std::vector<std::string> log;
    auto early = std::make_unique<SystemNode>();
    early->Subscribe<AlphaEvent>([&](AlphaEvent&) { log.push_back("early"); });
    EXPECT_EQ(bus.GetHandlerStorage().GetContainerCount(), 0u) << "a detached node files nothing";

    SystemNode a;
    a.SetBus(&bus);
    a.Subscribe<AlphaEvent>([&](AlphaEvent&) { log.push_back("a-alpha"); });
    a.Subscribe<BetaEvent>([&](BetaEvent&) { log.push_back("a-beta"); });
    auto b = std::make_unique<SystemNode>();
    b->SetBus(&bus);
    b->Subscribe<AlphaEvent>([&](AlphaEvent&) { log.push_back("b-alpha"); });

    SystemNode copy(a);
    EXPECT_EQ(copy.GetBus(), nullptr) << "a copy starts detached";
    copy.Subscribe<AlphaEvent>([&](AlphaEvent&) { log.push_back("copy"); });

    a.UnsubscribeAll();
    a.UnsubscribeAll();
    EXPECT_EQ(a.GetBus(), nullptr);
    bus.Send(AlphaEvent{});
    bus.Send(BetaEvent{});
    EXPECT_EQ(log, std::vector<std::string>{"b-alpha"});
    EXPECT_EQ(bus.GetHandlerStorage().GetContainerCount(), 2u) << "emptied containers stay";
    b.reset();
    log.clear();
    bus.Send(AlphaEvent{});
    EXPECT_TRUE(log.empty());
}

TEST(EventNode, NodesDetachedOrDestroyedDuringAnUpdateAreNotCalledAgain) {
    WorldEventBuses buses;
    std::vector<std::string> log;
    auto victim = std::make_unique<Recorder>(&log, "V");
    Recorder self(&log, "S");
    Vant::WorldEventNode killer;
    Vant::WorldEventNode::AttachToBus(&buses, &killer);
    Vant::WorldEventNode::AttachToBus(&buses, &self);
    killer.Subscribe<AlphaEvent>([&](AlphaEvent& event) {
        log.push_back("K" + std::to_string(event.value));
        victim.reset();
        self.UnsubscribeAll();
    });
    self.Init();
    Vant::WorldEventNode::AttachToBus(&buses, victim.get());
    victim->Init();
    Post(buses.GetSystemBus(), AlphaEvent{1});
    Post(buses.GetSystemBus(), BetaEvent{2});
    Post(buses.GetSystemBus(), AlphaEvent{3});
    buses.Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"K1", "K3"}));
}

TEST(EventNode, ANodeMayOutliveNothingButItsBusAndDetachesFromItFirst) {
    std::vector<std::string> log;
    auto buses = std::make_unique<WorldEventBuses>();
    {
        Recorder system(&log, "S");
        Vant::WorldEventNode::AttachToBus(buses.get(), &system);
        system.Init();
        system.PostEvent(AlphaEvent{1});
        system.SendEvent(BetaEvent{2});
    }
    buses->Update(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"S:B2"});
    Vant::WorldEventNode detached;
    detached.PostEvent(AlphaEvent{9}); // knows no buses: nothing happens
    buses.reset();
}

TEST(EventObserver, DrainsInArrivalOrderAndDropsWhatArrivesMeanwhile) {
    SystemBus bus;
    SystemNode node;
    node.SetBus(&bus);
    Vant::EventObserver<BetaEvent, MeleeHitEvent, AlphaEvent> observer;
    observer.SubscribeThrough(node);
    bus.Send(AlphaEvent{1});
    bus.Send(BetaEvent{2});
    bus.Send(AlphaEvent{3});
    std::vector<int> tags;
    for (const auto& value : observer.GetEvents())
        tags.push_back(value.GetIndex());
    EXPECT_EQ(tags, (std::vector<int>{3, 1, 3}));
    std::vector<std::string> drained;
    struct Visitor {
        std::vector<std::string>* drained;
        SystemBus* bus;
        void operator()(AlphaEvent& e) {
            drained->push_back("A" + std::to_string(e.value));
            bus->Send(BetaEvent{99});
        }
        void operator()(BetaEvent& e) { drained->push_back("B" + std::to_string(e.value)); }
        void operator()(MeleeHitEvent&) { drained->push_back("M"); }
    };
    observer.Drain(Visitor{&drained, &bus});
    EXPECT_EQ(drained, (std::vector<std::string>{"A1", "B2", "A3"}));
    EXPECT_EQ(observer.GetCount(), 0u);
}

// Four threads post at once: through the world's lock and on the framework bus, which locks
// itself. Every event arrives, and each thread's events keep their order.
TEST(EventBusThreads, LockedPostsFromFourThreadsAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    WorldEventBuses buses;
    FrameworkBus framework;
    Vant::WorldEventNode system;
    Vant::WorldEventNode::AttachToBus(&buses, &system);
    FrameworkNode app;
    app.SetBus(&framework);
    std::vector<std::vector<int>> worldSeen(kThreads), frameworkSeen(kThreads);
    system.Subscribe<FrameworkPing>([&](FrameworkPing& p) { worldSeen[p.thread].push_back(p.sequence); });
    app.Subscribe<FrameworkPing>([&](FrameworkPing& p) { frameworkSeen[p.thread].push_back(p.sequence); });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; i += 2) {
                const FrameworkPing pair[2] = {{t, i}, {t, i + 1}};
                if (i % 4 == 0)
                    buses.PostLocked(pair, 2);
                else
                    system.PostEvent(pair[0]), system.PostEvent(pair[1]);
                framework.Post<FrameworkPing>({}, pair, 2);
                if (i % 200 == 0)
                    framework.Update(0.01f); // the framework bus is updated while others post
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    buses.Update(0.01f);
    framework.Update(0.01f);
    for (int t = 0; t < kThreads; ++t) {
        std::vector<int> expected(kPerThread);
        for (int i = 0; i < kPerThread; ++i)
            expected[i] = i;
        EXPECT_EQ(worldSeen[t], expected);
        EXPECT_EQ(frameworkSeen[t], expected);
    }
}

TEST(EventBusThreads, AFrameworkNodeDetachesOnceTheLockHolderIsDone) {
    FrameworkBus bus;
    auto node = std::make_unique<FrameworkNode>();
    node->SetBus(&bus);
    int calls = 0;
    node->Subscribe<FrameworkPing>([&](FrameworkPing&) { ++calls; });
    bus.GetLock().lock();
    std::thread destroyer([&] { node.reset(); });
    bus.Send(FrameworkPing{0, 0}); // the lock holder may still send; the node is still there
    bus.GetLock().unlock();
    destroyer.join();
    bus.Send(FrameworkPing{0, 1});
    EXPECT_EQ(calls, 1);
}

} // namespace
