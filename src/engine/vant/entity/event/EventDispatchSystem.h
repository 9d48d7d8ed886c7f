#pragma once

#include <cstdint>

#include "engine/vant/entity/System.h"
#include "vuz/vant/event/WorldEventBuses.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class Serializer;
class Type;

// Runs a world's buses: updates them once per world update and carries the events still waiting on
// the system bus and on the component bus through the world's save. Holds no state of its own; the
// static routines serve buses that belong to no world.
//
// The archive is the world's serializer; the routines use only its direction (IsReading), named
// values of int, unsigned int and float (Serialize(name, value)) and reflected values
// (Serialize(type, object)). A false result means the archive failed (it has said why); a load
// then stops with SerializeException, as it does on an event type it does not know.
class EventDispatchSystem : public System {
public:
    using SystemBus = WorldEventBuses::SystemBus;
    using ComponentBus = WorldEventBuses::ComponentBus;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // The world's buses, as the static Update and Pack below.
    using System::Update;
    void Update(float dt) override;
    void Pack(Serializer& serializer) override;
    void Unpack(Serializer& serializer) override;

    // The system bus, then the entity bus, then the component bus.
    static void Update(WorldEventBuses& buses, float dt);

    // The state of the system in the world's save: the waiting events of the system bus, then those
    // of the component bus; the archive's direction decides whether they are written or read.
    template <class Archive> static void Pack(WorldEventBuses& buses, Archive& archive) {
        if (archive.IsReading()) {
            LoadEventBus(buses.GetSystemBus(), archive);
            LoadAddressableEventBus(buses.GetComponentBus(), archive);
        } else {
            SaveEventBus(buses.GetSystemBus(), archive);
            SaveAddressableEventBus(buses.GetComponentBus(), archive);
        }
    }
    template <class Archive> static void Unpack(WorldEventBuses& buses, Archive& archive) { Pack(buses, archive); }

    // Writes a count, then per saveable waiting event its type id, delay and value: first the posted
    // events in posting order, then the delayed ones queue by queue. The bus is left as it was.
    template <class Archive> static void SaveEventBus(SystemBus& bus, Archive& archive) { Save<false>(bus, archive); }
    // The same with each event's component type id after its type id. Leaves out, with a message,
    // what has no reflection or is not a direct entity event.
    template <class Archive> static void SaveAddressableEventBus(ComponentBus& bus, Archive& archive) {
        Save<true>(bus, archive);
    }
    // Reads what the save wrote and posts it again: delay 0 (or NaN) as posted, any other delay as
    // delayed by it. An event whose queue is missing is dropped with the bus's message.
    template <class Archive> static void LoadEventBus(SystemBus& bus, Archive& archive) { Load<false>(bus, archive); }
    template <class Archive> static void LoadAddressableEventBus(ComponentBus& bus, Archive& archive) {
        Load<true>(bus, archive);
    }

private:
    // The saved form takes an event when its type is registered, is not flagged as left out of saves,
    // and has EntityEventBase as its direct base. With report set, refusals are logged.
    static const Type* FindSaveableType(std::uint32_t id, bool report);
    // The type of a record being loaded; SerializeException when none is registered.
    static const Type& FindLoadableType(std::uint32_t id);
    // A saved delay other than 0 is posted delayed; NaN counts as 0.
    static bool IsDelayedRecord(float delay);
    [[noreturn]] static void FailRead(const char* what);

    // A default-constructed value of a reflected type on the default allocator, destroyed and freed
    // when it goes, also when a read throws.
    class EventValue {
    public:
        explicit EventValue(const Type& type);
        ~EventValue();
        EventValue(const EventValue&) = delete;
        EventValue& operator=(const EventValue&) = delete;
        void* Get() const { return m_object; }

    private:
        const Type& m_type;
        void* m_object;
    };

    // Calls visit(id, address, event, delay) for each waiting event of the bus: the posted ones in
    // posting order (delay 0), then each queue's delayed entries in the queue table's order.
    template <class Bus, class Visit> static void ForEachWaitingEvent(Bus& bus, Visit& visit) {
        using Address = typename Bus::Address;
        const auto& queues = bus.GetQueues();
        for (const PendingEvent& pending : bus.GetPending()) {
            const auto found = queues.find(pending.typeId);
            if (found == queues.end() || !found->second)
                continue;
            const std::uint32_t id = pending.typeId;
            auto call = [&visit, id](const void* address, void* event, float) {
                visit(id, *static_cast<const Address*>(address), event, 0.0f);
            };
            const EventQueueCallbackRef callback = EventQueueCallbackRef::Of(call);
            found->second->DispatchRange(&callback, static_cast<int>(pending.index), 1);
        }
        for (const auto& entry : queues) {
            if (!entry.second)
                continue;
            const std::uint32_t id = entry.first;
            auto call = [&visit, id](const void* address, void* event, float delay) {
                visit(id, *static_cast<const Address*>(address), event, delay);
            };
            const EventQueueCallbackRef callback = EventQueueCallbackRef::Of(call);
            entry.second->ForEachDelayed(&callback);
        }
    }

    template <bool kAddressed, class Bus, class Archive> static void Save(Bus& bus, Archive& archive) {
        using Address = typename Bus::Address;
        int count = 0;
        auto counter = [&count](std::uint32_t id, const Address&, void*, float) {
            if (FindSaveableType(id, kAddressed))
                ++count;
        };
        ForEachWaitingEvent(bus, counter);
        archive.Serialize("count", count);
        auto writer = [&archive](std::uint32_t id, const Address& address, void* event, float delay) {
            const Type* type = FindSaveableType(id, false);
            if (!type)
                return;
            unsigned int typeId = id;
            archive.Serialize("id", typeId);
            if constexpr (kAddressed) {
                int componentId = address;
                archive.Serialize("address", componentId);
            }
            archive.Serialize("delay", delay);
            archive.Serialize(*type, event);
        };
        ForEachWaitingEvent(bus, writer);
    }

    template <bool kAddressed, class Bus, class Archive> static void Load(Bus& bus, Archive& archive) {
        int count = 0;
        if (!archive.Serialize("count", count))
            FailRead("count");
        for (int i = 0; i < count; ++i) {
            unsigned int id = 0;
            int address = 0;
            float delay = 0.0f;
            if (!archive.Serialize("id", id))
                FailRead("event type id");
            if constexpr (kAddressed)
                if (!archive.Serialize("address", address))
                    FailRead("address");
            if (!archive.Serialize("delay", delay))
                FailRead("delay");
            const Type& type = FindLoadableType(id);
            EventValue value(type);
            if (!archive.Serialize(type, value.Get()))
                FailRead("event");
            if constexpr (kAddressed) {
                if (IsDelayedRecord(delay))
                    bus.PostDelayedById(id, address, value.Get(), delay);
                else
                    bus.PostById(id, address, value.Get());
            } else {
                if (IsDelayedRecord(delay))
                    bus.PostDelayedById(id, value.Get(), delay);
                else
                    bus.PostById(id, value.Get());
            }
        }
    }
};

} // namespace Vant
