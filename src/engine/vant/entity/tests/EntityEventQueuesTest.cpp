#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vuz/vant/event/EntityEventQueueRegistry.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/event/WorldEventBuses.h"

namespace {

using Vant::EntityEventQueueRegistry;
using Vant::EventCatalogue;

TEST(EntityEventQueues, EveryDeclaredEntityBusEventTypeGetsBothQueuesFromTheRegistry) {
    std::vector<EntityEventQueueRegistry::QueueFactory> factories =
        EntityEventQueueRegistry::GetInstance()->GetFactories();
    std::sort(factories.begin(), factories.end());
    EXPECT_EQ(std::adjacent_find(factories.begin(), factories.end()), factories.end()) << "one factory per type";

    Vant::WorldEventBuses buses;
    EntityEventQueueRegistry::GetInstance()->CreateQueues(buses);
    int declared = 0;
    for (const EventCatalogue::Entry* entry = EventCatalogue::GetFirst(); entry; entry = entry->GetNext()) {
        if (!entry->IsInQueueRegistry())
            continue;
        ++declared;
        EXPECT_EQ(buses.GetEntityBus().GetQueues().count(entry->GetId()), 1u) << entry->GetName();
        EXPECT_EQ(buses.GetSystemBus().GetQueues().count(entry->GetId()), 1u) << entry->GetName();
    }
    EXPECT_GT(declared, 0);
}

} // namespace
