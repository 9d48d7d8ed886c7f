#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventBusTraits.h"
#include "vuz/vant/event/EventQueue.h"
#include "vuz/vant/event/EventTypeId.h"

namespace QueueTest {
struct PlainEvent {
    int value;
};
struct NamedEvent {
    Vant::UtfString name;
    int value;
};
struct MissionFlowDeactivatedEvent {
    int value;
};
struct MissionFlowActivatedEvent {
    int value;
};
// Laid out unlike an int: over-aligned, and large with a member that owns memory.
struct alignas(16) AlignedEvent {
    int value;
};
struct LargeEvent {
    Vant::UtfString name;
    char payload[400];
    int value;
};
struct FirstGeneratedEvent {};
struct SecondGeneratedEvent {};
// Counts its live instances, to show every stored copy is released exactly once.
struct CountedEvent {
    CountedEvent(int v) : value(v) { ++live; }
    CountedEvent(const CountedEvent& other) : value(other.value) { ++live; }
    CountedEvent& operator=(const CountedEvent&) = default;
    ~CountedEvent() { --live; }
    int value;
    static inline int live = 0;
};
} // namespace QueueTest

VANT_EVENT_TYPE_HASH(QueueTest::PlainEvent);
VANT_EVENT_TYPE_HASH(QueueTest::NamedEvent);
VANT_EVENT_TYPE_HASH(QueueTest::MissionFlowDeactivatedEvent);
VANT_EVENT_TYPE_HASH(QueueTest::MissionFlowActivatedEvent);
VANT_EVENT_GENERATED_ID(QueueTest::FirstGeneratedEvent);
VANT_EVENT_GENERATED_ID(QueueTest::SecondGeneratedEvent);
VANT_EVENT_TYPE_HASH(QueueTest::CountedEvent);
VANT_EVENT_TYPE_HASH(QueueTest::AlignedEvent);
VANT_EVENT_TYPE_HASH(QueueTest::LargeEvent);

namespace {

using namespace QueueTest;
using Vant::Entity;
using Vant::NullBusAddress;
using GlobalQueue = Vant::EventQueue<NullBusAddress>;
using EntityQueue = Vant::EventQueue<Entity>;
using Vant::EventTypeDescriptorOf;

// Records the events a queue walk hands out: (address handle, value, delay).
struct Visit {
    std::uint32_t address;
    int value;
    float delay;
    bool operator==(const Visit&) const = default;
};

template <class A, class E> std::vector<Visit> WalkRange(Vant::EventQueueInterface<A>& queue, int first, int count) {
    std::vector<Visit> visits;
    auto record = [&](const void* address, void* event, float delay) {
        std::uint32_t handle = 0;
        if constexpr (std::is_same_v<A, Entity>)
            handle = static_cast<const Entity*>(address)->GetHandle();
        visits.push_back({handle, static_cast<E*>(event)->value, delay});
    };
    const auto callback = Vant::EventQueueCallbackRef::Of(record);
    queue.DispatchRange(&callback, first, count);
    return visits;
}

template <class A, class E> std::vector<Visit> WalkDelayed(Vant::EventQueueInterface<A>& queue) {
    std::vector<Visit> visits;
    auto record = [&](const void* address, void* event, float delay) {
        std::uint32_t handle = 0;
        if constexpr (std::is_same_v<A, Entity>)
            handle = static_cast<const Entity*>(address)->GetHandle();
        visits.push_back({handle, static_cast<E*>(event)->value, delay});
    };
    const auto callback = Vant::EventQueueCallbackRef::Of(record);
    queue.ForEachDelayed(&callback);
    return visits;
}

std::vector<int> Values(const std::vector<Visit>& visits) {
    std::vector<int> values;
    for (const Visit& visit : visits)
        values.push_back(visit.value);
    return values;
}

TEST(EventTypeId, HashedIdsAreTheFnvOfThePlainNameAndGeneratedIdsCountFromOne) {
    EXPECT_EQ(Vant::EventTypeIdOf<MissionFlowDeactivatedEvent>(), 0xE99173B3u);
    EXPECT_EQ(Vant::EventTypeIdOf<MissionFlowActivatedEvent>(), 0x0E2F2788u);
    EXPECT_EQ(Vant::PlainTypeNameHash("Marrowlance::CannontPickedUpItemEvent"), 0x9B81CB62u);
    EXPECT_EQ(Vant::PlainTypeNameHash("CannontPickedUpItemEvent"), 0x9B81CB62u);
    static_assert(Vant::EventTypeIdTraits<PlainEvent>::kId == Vant::PlainTypeNameHash("PlainEvent"));

    const Vant::EventTypeId first = Vant::EventTypeIdOf<FirstGeneratedEvent>();
    const Vant::EventTypeId second = Vant::EventTypeIdOf<SecondGeneratedEvent>();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Start-up ids stay far below the smallest hash of the program's event names.
    EXPECT_LT(std::max(first, second), 0x58291Bu);
    EXPECT_EQ(GlobalQueue(EventTypeDescriptorOf<FirstGeneratedEvent>()).GetEventTypeId(), first);
}

TEST(EventQueue, PushReturnsTheIndexOfTheFirstNewEventAndRemoveFrontKeepsTheRest) {
    GlobalQueue queue(EventTypeDescriptorOf<PlainEvent>());
    const PlainEvent five[] = {{0}, {1}, {2}, {3}, {4}};
    EXPECT_EQ(queue.Push({}, five, 5), 0u);
    const PlainEvent three[] = {{5}, {6}, {7}};
    EXPECT_EQ(queue.Push({}, three, 3), 5u);
    EXPECT_EQ(queue.Push({}, three, 0), 8u);
    EXPECT_EQ(queue.GetEventCount(), 8u);
    EXPECT_EQ(Values(WalkRange<NullBusAddress, PlainEvent>(queue, 5, 3)), (std::vector<int>{5, 6, 7}));

    queue.RemoveFront(0);
    EXPECT_EQ(queue.GetEventCount(), 8u);
    queue.RemoveFront(6);
    EXPECT_EQ(Values(WalkRange<NullBusAddress, PlainEvent>(queue, 0, 0x7FFFFFFF)), (std::vector<int>{6, 7}));

    queue.PushDelayed({}, three, 0, 1.0f);
    queue.PushDelayed({}, three, -2, 1.0f);
    EXPECT_EQ(queue.GetDelayedCount(), 0u);
    queue.PushDelayed({}, three, 2, 1.0f);
    queue.Clear();
    EXPECT_EQ(queue.GetEventCount(), 0u);
    EXPECT_EQ(queue.GetDelayedCount(), 2u) << "clearing leaves delayed entries";
}

TEST(EventQueue, DispatchRangeCutsTheRangeAtTheEnd) {
    struct Case {
        int first;
        int count;
        std::vector<int> visited;
    };
    const Case cases[] = {
        {0, 0x7FFFFFFF, {0, 1, 2, 3}}, {4, 1, {}}, {2, 5, {2, 3}}, {0, 0, {}}, {1, -3, {}}, {9, 2, {}}, {1, 2, {1, 2}},
    };
    GlobalQueue global(EventTypeDescriptorOf<PlainEvent>());
    EntityQueue addressed(EventTypeDescriptorOf<PlainEvent>());
    for (int i = 0; i < 4; ++i) {
        const PlainEvent event{i};
        global.Push({}, &event, 1);
        addressed.Push(Entity(100u + i), &event, 1);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Values(WalkRange<NullBusAddress, PlainEvent>(global, c.first, c.count)), c.visited)
            << c.first << " " << c.count;
        EXPECT_EQ(Values(WalkRange<Entity, PlainEvent>(addressed, c.first, c.count)), c.visited)
            << c.first << " " << c.count;
    }
}

TEST(EventQueue, EventsPushedFromADispatchRangeCallbackAreNotVisitedAndNoEventMoves) {
    GlobalQueue queue(EventTypeDescriptorOf<PlainEvent>());
    const PlainEvent two[] = {{1}, {2}};
    queue.Push({}, two, 2);
    std::vector<PlainEvent*> seen;
    int calls = 0;
    auto pushMany = [&](const void*, void* event, float) {
        ++calls;
        seen.push_back(static_cast<PlainEvent*>(event));
        // Enough to need several more chunks: the events handed out must stay where they are.
        for (int i = 0; i < 1000; ++i) {
            const PlainEvent more{100 + i};
            queue.Push({}, &more, 1);
        }
        EXPECT_EQ(static_cast<PlainEvent*>(event)->value, calls);
    };
    const auto callback = Vant::EventQueueCallbackRef::Of(pushMany);
    queue.DispatchRange(&callback, 0, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(queue.GetEventCount(), 2002u);
    EXPECT_EQ(seen[0], &queue.At<PlainEvent>(0));
    EXPECT_EQ(seen[1]->value, 2);
}

TEST(EventQueue, UpdateDelayedDropsDueEntriesAndCountsTheOthersDownOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> delays;
        float dt;
        std::vector<float> left;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0.3f}, 0.5f, {0.5f, -0.2f}},
        {{0.0f, 0.3f}, 0.5f, {-0.2f}},
        {{0.0f, 0.0f}, 0.5f, {}},
        {{0.0001f}, 0.0f, {0.0001f}},
        // Not a number and below zero are due: delivered by the next update, never kept forever.
        {{nan, 0.25f, -3.0f}, 0.25f, {0.0f}},
    };
    for (const Case& c : cases) {
        GlobalQueue global(EventTypeDescriptorOf<PlainEvent>());
        EntityQueue addressed(EventTypeDescriptorOf<PlainEvent>());
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            const PlainEvent event{static_cast<int>(i)};
            global.PushDelayed({}, &event, 1, c.delays[i]);
            addressed.PushDelayed(Entity(7), &event, 1, c.delays[i]);
        }
        global.UpdateDelayed(c.dt);
        addressed.UpdateDelayed(c.dt);
        ASSERT_EQ(global.GetDelayedCount(), c.left.size());
        ASSERT_EQ(addressed.GetDelayedCount(), c.left.size());
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_FLOAT_EQ(global.GetDelay(i), c.left[i]);
            EXPECT_FLOAT_EQ(addressed.GetDelay(i), c.left[i]);
            EXPECT_EQ(addressed.GetDelayedAddress(i), Entity(7));
        }
    }
}

TEST(EventQueue, ForEachDelayedVisitsEntriesInOrderWithTheirAddressAndDelay) {
    EntityQueue queue(EventTypeDescriptorOf<PlainEvent>());
    EXPECT_TRUE((WalkDelayed<Entity, PlainEvent>(queue).empty()));
    const PlainEvent a{1}, b{2};
    queue.PushDelayed(Entity(5), &a, 1, 0.5f);
    queue.PushDelayed(Entity(6), &b, 1, 0.0f);
    EXPECT_EQ((WalkDelayed<Entity, PlainEvent>(queue)), (std::vector<Visit>{{5, 1, 0.5f}, {6, 2, 0.0f}}));
}

TEST(EventQueue, AddressedQueueKeepsOneListInPostingOrder) {
    EntityQueue queue(EventTypeDescriptorOf<PlainEvent>());
    const Entity a(1), b(2);
    const PlainEvent e1{1}, e2{2}, e3{3};
    EXPECT_EQ(queue.Push(a, &e1, 1), 0u);
    EXPECT_EQ(queue.Push(b, &e2, 1), 1u);
    EXPECT_EQ(queue.Push(a, &e3, 1), 2u);
    EXPECT_EQ((WalkRange<Entity, PlainEvent>(queue, 0, 3)), (std::vector<Visit>{{1, 1, 0}, {2, 2, 0}, {1, 3, 0}}));
    const PlainEvent triple[] = {{4}, {5}, {6}};
    EXPECT_EQ(queue.Push(b, triple, 3), 3u);
    EXPECT_EQ((WalkRange<Entity, PlainEvent>(queue, 3, 9)), (std::vector<Visit>{{2, 4, 0}, {2, 5, 0}, {2, 6, 0}}));
    queue.RemoveFront(2);
    EXPECT_EQ((WalkRange<Entity, PlainEvent>(queue, 0, 1)), (std::vector<Visit>{{1, 3, 0}}));
}

TEST(EventQueue, CloneCopiesPendingEventsButNoDelayedEntries) {
    GlobalQueue global(EventTypeDescriptorOf<NamedEvent>());
    EntityQueue addressed(EventTypeDescriptorOf<NamedEvent>());
    const NamedEvent a{"a long enough name to leave the inline buffer", 1}, b{"b", 2};
    global.Push({}, &a, 1);
    global.Push({}, &b, 1);
    global.PushDelayed({}, &a, 1, 1.0f);
    addressed.Push(Entity(3), &a, 1);
    addressed.PushDelayed(Entity(3), &b, 1, 0.0f);

    auto globalClone = global.Clone();
    auto addressedClone = addressed.Clone();
    ASSERT_TRUE(globalClone && addressedClone);
    auto& typedGlobal = static_cast<GlobalQueue&>(*globalClone);
    auto& typedAddressed = static_cast<EntityQueue&>(*addressedClone);
    EXPECT_EQ(typedGlobal.GetEventCount(), 2u);
    EXPECT_EQ(typedGlobal.At<NamedEvent>(0).name, a.name);
    EXPECT_EQ(typedGlobal.At<NamedEvent>(1).name, b.name);
    EXPECT_EQ(typedGlobal.GetDelayedCount(), 0u);
    EXPECT_EQ(typedAddressed.GetEventCount(), 1u);
    EXPECT_EQ(typedAddressed.GetAddress(0), Entity(3));
    EXPECT_EQ(typedAddressed.At<NamedEvent>(0).name, a.name);
    EXPECT_EQ(typedAddressed.GetDelayedCount(), 0u);
    EXPECT_EQ(globalClone->GetEventTypeId(), global.GetEventTypeId());
    EXPECT_EQ(addressedClone->GetEventTypeId(), Vant::EventTypeIdOf<NamedEvent>());
    // The source is untouched.
    EXPECT_EQ(global.GetEventCount(), 2u);
    EXPECT_EQ(global.GetDelayedCount(), 1u);
    EXPECT_EQ(addressed.GetDelayedCount(), 1u);
}

TEST(EventQueue, EveryStoredCopyIsReleasedExactlyOnce) {
    CountedEvent::live = 0;
    {
        EntityQueue queue(EventTypeDescriptorOf<CountedEvent>());
        const CountedEvent event(1);
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 300; ++i)
                queue.Push(Entity(1), &event, 1);
            queue.PushDelayed(Entity(1), &event, 1, 0.0f);
            queue.PushDelayed(Entity(1), &event, 1, 5.0f);
            queue.RemoveFront(250);
            queue.UpdateDelayed(1.0f);
        }
        auto clone = queue.Clone();
        queue.Clear();
        // The source event, the delayed entries left and the clone; the cleared events are gone.
        EXPECT_EQ(CountedEvent::live, 1 + 3 + 150);
    }
    EXPECT_EQ(CountedEvent::live, 0);
}

TEST(EventQueue, ChunksEmptiedAtTheFrontAreReusedSoASteadyFlowStopsAllocating) {
    GlobalQueue queue(EventTypeDescriptorOf<PlainEvent>());
    EXPECT_EQ(queue.GetEventCount(), 0u);
    const PlainEvent batch[500] = {};
    queue.Push({}, batch, 500);
    queue.RemoveFront(500);
    std::vector<const PlainEvent*> addresses;
    for (int round = 0; round < 20; ++round) {
        queue.Push({}, batch, 500);
        addresses.push_back(&queue.At<PlainEvent>(0));
        queue.RemoveFront(500);
    }
    // The same storage serves every round.
    for (const PlainEvent* address : addresses)
        EXPECT_EQ(address, addresses[0]);
}

// Pending and delayed events of an addressed queue, each next to its address, must sit at their
// type's alignment and keep their value through a clone.
template <class E> void CheckLayout(E (*make)(int)) {
    EntityQueue queue(EventTypeDescriptorOf<E>());
    for (int i = 0; i < 40; ++i) {
        const E event = make(i);
        queue.Push(Entity(100u + i), &event, 1);
        queue.PushDelayed(Entity(200u + i), &event, 1, 1.0f);
    }
    auto clone = queue.Clone();
    auto& copy = static_cast<EntityQueue&>(*clone);
    ASSERT_EQ(copy.GetEventCount(), 40u);
    for (std::uint32_t i = 0; i < 40; ++i) {
        for (const EntityQueue* q : {&queue, &copy}) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(q->GetEvent(i)) % alignof(E), 0u);
            EXPECT_EQ(q->GetAddress(i), Entity(100u + i));
            EXPECT_EQ(q->template At<E>(i).value, static_cast<int>(i));
        }
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(queue.GetDelayedEvent(i)) % alignof(E), 0u);
        EXPECT_EQ(queue.GetDelayedAddress(i), Entity(200u + i));
        EXPECT_EQ(queue.template GetDelayedAt<E>(i).value, static_cast<int>(i));
    }
}

TEST(EventQueue, EventsOfAnyLayoutSitAlignedBesideTheirAddress) {
    CheckLayout<AlignedEvent>([](int i) { return AlignedEvent{i}; });
    CheckLayout<LargeEvent>([](int i) {
        const std::string name = "a name long enough to need memory of its own, number " + std::to_string(i);
        return LargeEvent{Vant::UtfString(name.c_str()), {}, i};
    });
}

} // namespace
