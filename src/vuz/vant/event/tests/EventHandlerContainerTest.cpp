#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/event/EventQueue.h"

namespace ContainerTest {
struct HitEvent {
    int value;
};
struct LabelEvent {
    Vant::UtfString label;
    int value;
};
// Too large for the copy the addressed containers keep inside.
struct BigLabelEvent {
    Vant::UtfString label;
    char payload[300];
    int value;
};
} // namespace ContainerTest

VANT_EVENT_TYPE_HASH(ContainerTest::HitEvent);
VANT_EVENT_TYPE_HASH(ContainerTest::LabelEvent);
VANT_EVENT_TYPE_HASH(ContainerTest::BigLabelEvent);

namespace {

using namespace ContainerTest;
using Vant::Entity;
using Vant::NullBusAddress;
using SystemBus = Vant::EventBus<Vant::SystemEventBusTraits>;
using EntityBus = Vant::EventBus<Vant::EntityEventBusTraits>;
using GlobalContainer = Vant::EventHandlerContainerPolicyGlobal<SystemBus, NullBusAddress>;
using GlobalQueue = Vant::EventQueue<NullBusAddress>;
using IdContainer = Vant::EventHandlerContainerPolicyId<EntityBus, Entity>;
using IdQueue = Vant::EventQueue<Entity>;
using SystemNode = Vant::EventNodeAddressPolicyGlobal<SystemBus, NullBusAddress>;
using EntityNode = Vant::EventNodeAddressPolicyId<EntityBus, Entity>;

const Vant::EventTypeDescriptor& kHit = Vant::EventTypeDescriptorOf<HitEvent>();

EntityNode MakeEntityNode(std::uint32_t entity) {
    EntityNode node;
    node.SetAddress(Entity(entity));
    return node;
}

// The containers hold handlers of any event type; these take a HitEvent.
template <class Callable> Vant::EventHandler OnHit(Callable&& callable) {
    return Vant::AdaptEventHandler<HitEvent>(std::forward<Callable>(callable));
}

// Handlers that append "<name><value>" to one log.
struct Log {
    std::vector<std::string> calls;
    Vant::EventHandler Handler(const std::string& name) {
        return OnHit([this, name](HitEvent& event) { calls.push_back(name + std::to_string(event.value)); });
    }
};

std::vector<std::string> Names(const Vant::HandlerList& list, const std::vector<const Vant::EventNodeBase*>& keys,
                               const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& entry : list)
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (entry.key == keys[i])
                out.push_back(names[i]);
    return out;
}

TEST(EventHandlerContainer, GlobalRemovalSwapsTheLastEntryIntoThePlaceOfTheRemovedOne) {
    SystemNode a, b, c;
    const std::vector<const Vant::EventNodeBase*> keys = {&a, &b, &c};
    const std::vector<std::string> names = {"A", "B", "C"};
    struct Case {
        std::vector<int> removed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{}, {"A", "B", "C"}}, {{1}, {"A", "C"}},    {{0}, {"C", "B"}},
        {{2}, {"A", "B"}},     {{0, 0}, {"C", "B"}}, {{0, 2, 1}, {}},
    };
    for (const Case& c : cases) {
        GlobalContainer container(kHit);
        Log log;
        for (std::size_t i = 0; i < keys.size(); ++i)
            container.AddHandler(keys[i], log.Handler(names[i]));
        EXPECT_EQ(container.GetHandlers().capacity(), 5u) << "the third handler moves the list to the heap";
        for (int removed : c.removed)
            container.RemoveHandler(keys[removed]);
        EXPECT_EQ(Names(container.GetHandlers(), keys, names), c.left);
    }
}

TEST(EventHandlerContainer, GlobalDeliversHandlerMajorInPlaceAndIdEventMajorOnCopies) {
    Log log;
    GlobalQueue globalQueue(kHit);
    const HitEvent events[] = {{1}, {2}};
    globalQueue.Push({}, events, 2);
    GlobalContainer global(kHit);
    SystemNode n1, n2;
    global.AddHandler(&n1, OnHit([&](HitEvent& event) {
        log.calls.push_back("H1:" + std::to_string(event.value));
        event.value += 10;
    }));
    global.AddHandler(&n2, log.Handler("H2:"));
    global.DispatchQueueRange(globalQueue, 0, 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"H1:1", "H1:2", "H2:11", "H2:12"}));
    EXPECT_EQ(globalQueue.At<HitEvent>(0).value, 11) << "changes stay with the queued event";

    log.calls.clear();
    IdQueue idQueue(kHit);
    idQueue.Push(Entity(4), events, 2);
    IdContainer byEntity(kHit);
    EntityNode m1 = MakeEntityNode(4), m2 = MakeEntityNode(4);
    byEntity.AddHandler(Entity(4), &m1, OnHit([&](HitEvent& event) {
                            log.calls.push_back("H1:" + std::to_string(event.value));
                            event.value += 10;
                        }));
    byEntity.AddHandler(Entity(4), &m2, log.Handler("H2:"));
    byEntity.DispatchQueueRange(idQueue, 0, 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"H1:1", "H2:11", "H1:2", "H2:12"}));
    EXPECT_EQ(idQueue.At<HitEvent>(0).value, 1) << "the queued record never changes";

    // Sent events are delivered in place on both policies.
    HitEvent sent{5};
    byEntity.Dispatch(0, Entity(4), &sent, 1);
    EXPECT_EQ(sent.value, 15);
    global.Dispatch(0, {}, &sent, 1);
    EXPECT_EQ(sent.value, 25);
}

// The handlers of one queued event share one copy, whatever the event's size; the next event gets
// a fresh copy and the queue keeps its own.
template <class E> void CheckSharedCopies(E (*make)(const char* label, int value)) {
    IdQueue queue(Vant::EventTypeDescriptorOf<E>());
    const std::string first(200, 'f');
    const E events[] = {make(first.c_str(), 1), make("second", 2)};
    queue.Push(Entity(1), events, 2);
    IdContainer container(Vant::EventTypeDescriptorOf<E>());
    EntityNode a = MakeEntityNode(1), b = MakeEntityNode(1);
    std::vector<std::string> seen;
    container.AddHandler(Entity(1), &a, Vant::AdaptEventHandler<E>([&](E& event) {
                             seen.push_back(std::string(event.label.c_str(), 6) + std::to_string(event.value));
                             event.label = "changed";
                             event.value += 10;
                         }));
    container.AddHandler(Entity(1), &b, Vant::AdaptEventHandler<E>([&](E& event) {
                             seen.push_back(std::string(event.label.c_str()) + std::to_string(event.value));
                         }));
    container.DispatchQueueRange(queue, 0, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"ffffff1", "changed11", "second2", "changed12"}));
    EXPECT_EQ(queue.template At<E>(0).label, first.c_str());
    EXPECT_EQ(queue.template At<E>(1).value, 2);
}

TEST(EventHandlerContainer, IdHandlersOfOneQueuedEventShareOneCopy) {
    CheckSharedCopies<LabelEvent>([](const char* label, int value) { return LabelEvent{label, value}; });
    CheckSharedCopies<BigLabelEvent>([](const char* label, int value) {
        return BigLabelEvent{Vant::UtfString(label), {}, value};
    });
}

TEST(EventHandlerContainer, IdRemovalDropsEveryEntryOfTheNodeUnderItsOwnAddressOnly) {
    IdContainer container(kHit);
    Log log;
    EntityNode x = MakeEntityNode(1), other = MakeEntityNode(1);
    container.AddHandler(Entity(1), &x, log.Handler("x"));
    container.AddHandler(Entity(1), &other, log.Handler("o"));
    container.AddHandler(Entity(1), &x, log.Handler("x"));
    container.AddHandler(Entity(2), &x, log.Handler("y")); // filed under another address
    container.RemoveHandler(&x);
    ASSERT_NE(container.FindHandlers(Entity(1)), nullptr);
    EXPECT_EQ(container.FindHandlers(Entity(1))->size(), 1u);
    EXPECT_EQ(container.FindHandlers(Entity(2))->size(), 1u);

    IdQueue queue(kHit);
    const HitEvent event{3};
    queue.Push(Entity(1), &event, 1);
    queue.Push(Entity(9), &event, 1); // nobody listens
    queue.Push(Entity(2), &event, 1);
    container.DispatchQueueRange(queue, 0, 3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"o3", "y3"}));
    EntityNode stranger = MakeEntityNode(77);
    container.RemoveHandler(&stranger);
    IdQueue empty(kHit);
    container.DispatchQueueRange(empty, 0, 5);
}

TEST(EventHandlerContainer, AHandlerThatPostsItsOwnTypeKeepsValidReferences) {
    GlobalQueue queue(kHit);
    const HitEvent first{1};
    queue.Push({}, &first, 1);
    GlobalContainer container(kHit);
    SystemNode poster, reader;
    std::vector<int> seen;
    container.AddHandler(&poster, OnHit([&](HitEvent& event) {
        // Far more than one chunk: the storage behind earlier events must not move.
        for (int i = 0; i < 5000; ++i) {
            const HitEvent more{100};
            queue.Push({}, &more, 1);
        }
        seen.push_back(event.value);
        event.value = 2;
    }));
    container.AddHandler(&reader, OnHit([&](HitEvent& event) { seen.push_back(event.value); }));
    container.DispatchQueueRange(queue, 0, 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.GetEventCount(), 5001u);
}

TEST(EventHandlerContainer, NodesDetachedOrSubscribedDuringADispatchTakeEffectAfterIt) {
    GlobalContainer container(kHit);
    Log log;
    SystemNode a, b, c, d;
    container.AddHandler(&a, OnHit([&](HitEvent& event) {
        log.calls.push_back("A" + std::to_string(event.value));
        container.RemoveHandler(&a); // itself
        container.RemoveHandler(&b); // a later one
        container.AddHandler(&d, log.Handler("D"));
    }));
    container.AddHandler(&b, log.Handler("B"));
    container.AddHandler(&c, log.Handler("C"));
    GlobalQueue queue(kHit);
    const HitEvent events[] = {{1}, {2}};
    queue.Push({}, events, 2);
    container.DispatchQueueRange(queue, 0, 2);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"A1", "C1", "C2"}));
    // As if applied at once: remove A (C takes its place), remove B, append D.
    EXPECT_EQ(Names(container.GetHandlers(), {&a, &b, &c, &d}, {"A", "B", "C", "D"}),
              (std::vector<std::string>{"C", "D"}));

    IdContainer byEntity(kHit);
    EntityNode self = MakeEntityNode(3), next = MakeEntityNode(3);
    std::vector<std::string> calls;
    byEntity.AddHandler(Entity(3), &self, OnHit([&](HitEvent&) {
                            calls.push_back("self");
                            byEntity.RemoveHandler(&self);
                            byEntity.RemoveHandler(&next);
                        }));
    byEntity.AddHandler(Entity(3), &next, OnHit([&](HitEvent&) { calls.push_back("next"); }));
    HitEvent sent{1};
    byEntity.Dispatch(0, Entity(3), &sent, 1);
    byEntity.Dispatch(0, Entity(3), &sent, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_TRUE(byEntity.FindHandlers(Entity(3))->empty());
}

TEST(EventHandlerContainer, AThrowingHandlerEndsTheDispatchAndLeavesTheListsAlone) {
    GlobalContainer container(kHit);
    Log log;
    SystemNode a, b;
    container.AddHandler(&a, OnHit([](HitEvent&) { throw std::runtime_error("boom"); }));
    container.AddHandler(&b, log.Handler("B"));
    HitEvent event{1};
    EXPECT_THROW(container.Dispatch(0, {}, &event, 1), std::runtime_error);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(container.GetHandlers().size(), 2u);

    GlobalContainer empty(kHit);
    empty.AddHandler(&a, OnHit(std::function<void(HitEvent&)>()));
    EXPECT_THROW(empty.Dispatch(0, {}, &event, 1), std::bad_function_call);
    empty.Dispatch(0, {}, nullptr, 0);
}

TEST(EventHandlerContainerDeathTest, GlobalSpanMisuseEndsTheProcess) {
    GlobalContainer container(kHit);
    SystemNode a;
    container.AddHandler(&a, OnHit([](HitEvent&) {}));
    EXPECT_DEATH(container.Dispatch(0, {}, nullptr, 1), "");
    HitEvent event{1};
    EXPECT_DEATH(container.Dispatch(0, {}, &event, -1), "");
}

TEST(EventHandlerStorage, ContainersAreMadeOnceAndKeptWhenEmpty) {
    SystemBus bus;
    auto& storage = bus.GetHandlerStorage();
    EXPECT_EQ(storage.GetContainer(Vant::EventTypeIdOf<HitEvent>()), nullptr);
    auto& container = storage.GetOrCreateContainer<HitEvent>();
    EXPECT_EQ(&storage.GetOrCreateContainer<HitEvent>(), &container);
    EXPECT_EQ(storage.GetContainer(Vant::EventTypeIdOf<HitEvent>()), &container);
    SystemNode a;
    container.AddHandler(&a, OnHit([](HitEvent&) {}));
    storage.RemoveHandlers(&a);
    EXPECT_EQ(storage.GetContainerCount(), 1u);
    EXPECT_TRUE(container.GetHandlers().empty());
    (void)storage.GetOrCreateContainer<LabelEvent>();
    EXPECT_EQ(storage.GetContainerCount(), 2u);
}

} // namespace
