#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/vant/entity/event/DestroyRequest.h"
#include "engine/vant/entity/event/EntityEventRecords.h"
#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "engine/vant/entity/event/HourEvent.h"
#include "engine/vant/entity/event/ObjectiveStartedEvent.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace {

using Vant::DestroyRequest;
using Vant::Entity;
using Vant::EventDispatchSystem;
using Vant::EventTypeIdOf;
using Vant::HourEvent;
using Vant::ObjectiveStartedEvent;
using Vant::WorldEventBuses;

// One line per waiting event: address (component bus), entity, record, delay. Posted events first in
// posting order, then the delayed ones sorted (queue order need not match between worlds).
template <class Bus> std::vector<std::string> Waiting(Bus& bus) {
    std::vector<std::string> posted;
    std::vector<std::string> delayed;
    auto describe = [](std::uint32_t id, const void* address, void* event, float delay) {
        std::string text;
        if constexpr (std::is_same_v<typename Bus::Address, int>)
            text += "@" + std::to_string(*static_cast<const int*>(address)) + " ";
        text += "#" + std::to_string(static_cast<const Vant::EntityEventBase*>(event)->m_entity.GetHandle()) + " ";
        if (id == EventTypeIdOf<HourEvent>()) {
            auto* e = static_cast<HourEvent*>(event);
            text += "hour " + std::to_string(e->m_hour);
        } else if (id == EventTypeIdOf<DestroyRequest>()) {
            auto* e = static_cast<DestroyRequest*>(event);
            text += "destroy " + std::string(e->m_damageType.c_str()) + " " + std::to_string(e->m_damagePercentage);
        } else if (id == EventTypeIdOf<ObjectiveStartedEvent>()) {
            auto* e = static_cast<ObjectiveStartedEvent*>(event);
            text += "objective " + std::to_string(e->m_objectiveId);
        } else {
            text += "other";
        }
        return text + " after " + std::to_string(delay);
    };
    for (const Vant::PendingEvent& pending : bus.GetPending()) {
        auto call = [&](const void* address, void* event, float delay) {
            posted.push_back(describe(pending.typeId, address, event, delay));
        };
        const Vant::EventQueueCallbackRef ref = Vant::EventQueueCallbackRef::Of(call);
        bus.GetQueues().at(pending.typeId)->DispatchRange(&ref, static_cast<int>(pending.index), 1);
    }
    for (const auto& entry : bus.GetQueues()) {
        auto call = [&](const void* address, void* event, float delay) {
            delayed.push_back(describe(entry.first, address, event, delay));
        };
        const Vant::EventQueueCallbackRef ref = Vant::EventQueueCallbackRef::Of(call);
        entry.second->ForEachDelayed(&ref);
    }
    std::sort(delayed.begin(), delayed.end());
    posted.insert(posted.end(), delayed.begin(), delayed.end());
    return posted;
}

void CreateQueues(WorldEventBuses& buses) {
    buses.GetSystemBus().GetOrCreateQueue<HourEvent>();
    buses.GetSystemBus().GetOrCreateQueue<DestroyRequest>();
    buses.GetSystemBus().GetOrCreateQueue<ObjectiveStartedEvent>();
    buses.GetComponentBus().GetOrCreateQueue<DestroyRequest>();
    buses.GetComponentBus().GetOrCreateQueue<ObjectiveStartedEvent>();
}

class EventDispatchArchiveSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        const Vant::Type* hour = registry.FindTypeByName("HourEvent");
        if (!hour || hour->GetFields().empty())
            Vant::RegisterEntityEventRecords(registry);
    }
};

// Saves a world's waiting events through serializer S, loads them into a fresh world and compares.
template <class S> void ExpectWaitingEventsSurviveARoundTrip() {
    WorldEventBuses saved;
    CreateQueues(saved);
    HourEvent hour;
    hour.m_entity = Entity(3);
    hour.m_hour = 17;
    saved.GetSystemBus().Post<HourEvent>({}, &hour, 1);
    DestroyRequest destroy;
    destroy.m_entity = Entity(5);
    destroy.m_damageType = "fire and \"smoke\"";
    destroy.m_damagePercentage = 0.75f;
    saved.GetSystemBus().PostDelayed(destroy, 1.5f);
    ObjectiveStartedEvent objective;
    objective.m_entity = Entity(8);
    objective.m_objectiveId = 4000000000u;
    saved.GetSystemBus().Post<ObjectiveStartedEvent>({}, &objective, 1);
    Vant::EventBus<Vant::ComponentEventBusTraits>& components = saved.GetComponentBus();
    components.PostById(EventTypeIdOf<ObjectiveStartedEvent>(), 9, &objective);
    components.PostDelayedById(EventTypeIdOf<DestroyRequest>(), 7, &destroy, 0.25f);

    const std::vector<std::string> systemBefore = Waiting(saved.GetSystemBus());
    const std::vector<std::string> componentsBefore = Waiting(components);
    ASSERT_EQ(systemBefore.size(), 3u);
    ASSERT_EQ(componentsBefore.size(), 2u);

    Vant::MemoryStream stream;
    {
        S writer(stream, Vant::Serializer::kWriting);
        EventDispatchSystem::Pack(saved, writer);
    }
    WorldEventBuses loaded;
    CreateQueues(loaded);
    stream.Seek(0, 0);
    {
        S reader(stream, Vant::Serializer::kReading);
        EventDispatchSystem::Unpack(loaded, reader);
    }
    EXPECT_EQ(Waiting(loaded.GetSystemBus()), systemBefore);
    EXPECT_EQ(Waiting(loaded.GetComponentBus()), componentsBefore);
}

TEST_F(EventDispatchArchiveSave, WaitingEventsSurviveATextRoundTripWithTheirDelays) {
    ExpectWaitingEventsSurviveARoundTrip<Vant::TextSerializer>();
}

TEST_F(EventDispatchArchiveSave, WaitingEventsSurviveABinaryRoundTripWithTheirDelays) {
    ExpectWaitingEventsSurviveARoundTrip<Vant::BinarySerializer>();
}

} // namespace
