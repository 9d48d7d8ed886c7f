#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/vant/entity/event/EventDispatchSystem.h"
#include "vuz/vant/event/WorldEventNode.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace DispatchTest {
struct SavedHitEvent : Vant::EntityEventBase {
    int value = 0;
};
// Counts its live values: every value that loading makes must be destroyed again.
struct SavedNoteEvent : Vant::EntityEventBase {
    SavedNoteEvent() { ++s_live; }
    SavedNoteEvent(const SavedNoteEvent& other) : Vant::EntityEventBase(other), text(other.text) { ++s_live; }
    SavedNoteEvent& operator=(const SavedNoteEvent&) = default;
    ~SavedNoteEvent() { --s_live; }
    std::string text;
    static inline int s_live = 0;
};
struct ChargedHitBase : Vant::EntityEventBase {
    int strength = 0;
};
struct ChargedHitEvent : ChargedHitBase {
    int value = 0;
};
struct ExemptHitEvent : Vant::EntityEventBase {
    int value = 0;
};
struct PlainTickEvent {
    int value = 0;
};
struct UnreflectedHitEvent : Vant::EntityEventBase {
    int value = 0;
};
} // namespace DispatchTest

VANT_EVENT_TYPE_HASH(DispatchTest::SavedHitEvent);
VANT_EVENT_TYPE_HASH(DispatchTest::SavedNoteEvent);
VANT_EVENT_TYPE_HASH(DispatchTest::ChargedHitEvent);
VANT_EVENT_TYPE_HASH(DispatchTest::ExemptHitEvent);
VANT_EVENT_TYPE_HASH(DispatchTest::PlainTickEvent);
VANT_EVENT_TYPE_HASH(DispatchTest::UnreflectedHitEvent);

namespace {

using namespace DispatchTest;
using Vant::Entity;
using Vant::EventDispatchSystem;
using Vant::EventTypeIdOf;
using Vant::WorldEventBuses;

// The world's archive in memory: a list of typed values, written in order and read back in order.
// Reflected values are kept as copies made through their records. A read of the wrong kind or past
// the end fails, as does the value at `failAt`.
class MemoryArchive {
public:
    struct Reflected {
        const Vant::Type* type;
        std::shared_ptr<void> copy;
    };
    using Value = std::variant<int, unsigned int, float, Reflected>;
    struct Entry {
        std::string name;
        Value value;
    };

    bool IsReading() const { return m_reading; }
    // Reads from the first value; m_failAt counts the reads from here.
    void StartReading() {
        m_reading = true;
        m_next = 0;
        m_calls = 0;
    }

    template <class T> bool Serialize(const char* name, T& value) {
        if (Fails())
            return false;
        if (!m_reading) {
            m_entries.push_back({name, value});
            return true;
        }
        if (m_next >= m_entries.size() || !std::holds_alternative<T>(m_entries[m_next].value))
            return false;
        value = std::get<T>(m_entries[m_next++].value);
        return true;
    }

    bool Serialize(const Vant::Type& type, void* object) {
        if (Fails())
            return false;
        if (!m_reading) {
            void* copy = std::malloc(type.GetSize());
            type.CopyConstruct(copy, object);
            std::shared_ptr<void> owned(copy, [&type](void* p) {
                type.Destroy(p);
                std::free(p);
            });
            m_entries.push_back({type.GetName(), Reflected{&type, owned}});
            return true;
        }
        if (m_next >= m_entries.size() || !std::holds_alternative<Reflected>(m_entries[m_next].value))
            return false;
        const Reflected& stored = std::get<Reflected>(m_entries[m_next++].value);
        if (stored.type != &type)
            return false;
        type.Destroy(object);
        type.CopyConstruct(object, stored.copy.get());
        return true;
    }

    // One line per value: "name=value", reflected values by their type name.
    std::vector<std::string> Describe() const {
        std::vector<std::string> lines;
        for (const Entry& entry : m_entries) {
            std::string line = entry.name;
            if (const int* i = std::get_if<int>(&entry.value))
                line += "=" + std::to_string(*i);
            else if (const unsigned* u = std::get_if<unsigned int>(&entry.value))
                line += *u == EventTypeIdOf<SavedHitEvent>() ? "=SavedHitEvent" : "=" + std::to_string(*u);
            else if (const float* f = std::get_if<float>(&entry.value))
                line += "=" + std::to_string(*f);
            lines.push_back(line);
        }
        return lines;
    }

    std::size_t m_failAt = std::numeric_limits<std::size_t>::max();

private:
    bool Fails() { return m_calls++ == m_failAt; }

    bool m_reading = false;
    std::size_t m_next = 0;
    std::size_t m_calls = 0;
    std::vector<Entry> m_entries;
};

class EventDispatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
        registry.GetType<SavedHitEvent>()->AddBase<Vant::EntityEventBase>();
        registry.GetType<SavedNoteEvent>()->AddBase<Vant::EntityEventBase>();
        registry.GetType<ChargedHitBase>()->AddBase<Vant::EntityEventBase>();
        registry.GetType<ChargedHitEvent>()->AddBase<ChargedHitBase>();
        Vant::Type* exempt = registry.GetType<ExemptHitEvent>();
        exempt->AddBase<Vant::EntityEventBase>();
        exempt->AddFlags(Vant::TypeFlags::LayoutExempt);
        registry.GetType<PlainTickEvent>();
    }

    static SavedHitEvent Hit(std::uint32_t entity, int value) {
        SavedHitEvent event;
        event.m_entity = Entity(entity);
        event.value = value;
        return event;
    }
    static SavedNoteEvent Note(std::uint32_t entity, const char* text) {
        SavedNoteEvent event;
        event.m_entity = Entity(entity);
        event.text = std::string(text) + " - long enough to be kept on the heap";
        return event;
    }
    template <class E> static void Post(WorldEventBuses& buses, const E& event) {
        buses.GetSystemBus().Post<E>({}, &event, 1);
    }

    // Records what the system bus and the component bus deliver, per update.
    struct Listener {
        Listener(WorldEventBuses& buses, std::vector<std::string>* log) : m_log(log) {
            Vant::WorldEventNode::AttachToBus(&buses, &m_system);
            m_system.Subscribe<SavedHitEvent>(
                [this](SavedHitEvent& e) { m_log->push_back("hit" + std::to_string(e.value)); });
            m_system.Subscribe<SavedNoteEvent>([this](SavedNoteEvent& e) { m_log->push_back(Word(e.text)); });
            for (int i = 0; i < 2; ++i) {
                m_components[i].SetAddress(7 + 2 * i);
                m_components[i].SetBus(&buses.GetComponentBus());
                m_components[i].Subscribe<SavedHitEvent>([this, i](SavedHitEvent& e) {
                    m_log->push_back("c" + std::to_string(7 + 2 * i) + ":hit" + std::to_string(e.value));
                });
            }
        }
        std::vector<std::string>* m_log;
        Vant::WorldEventNode m_system;
        Vant::EventNodeAddressPolicyId<WorldEventBuses::ComponentBus, int> m_components[2];
    };

    // What each of `updates` updates of 0.25 s delivers, one string per update.
    static std::vector<std::string> Run(WorldEventBuses& buses, int updates) {
        std::vector<std::string> log;
        Listener listener(buses, &log);
        std::vector<std::string> perUpdate;
        for (int i = 0; i < updates; ++i) {
            log.clear();
            EventDispatchSystem::Update(buses, 0.25f);
            std::string joined;
            for (const std::string& line : log)
                joined += (joined.empty() ? "" : " ") + line;
            perUpdate.push_back(joined);
        }
        return perUpdate;
    }

    static std::string Word(const std::string& text) { return text.substr(0, text.find(' ')); }

    // Waiting events of a bus: the posted ones in order under "pending", the delayed ones under
    // "delayed " and their type's name (the order of the queue table need not match between buses).
    template <class Bus> static std::map<std::string, std::vector<std::string>> Waiting(Bus& bus) {
        std::map<std::string, std::vector<std::string>> waiting;
        auto describe = [](std::uint32_t id, const void* address, void* event, float delay) {
            std::string text;
            if constexpr (std::is_same_v<typename Bus::Address, int>)
                text += "@" + std::to_string(*static_cast<const int*>(address)) + " ";
            if (id == EventTypeIdOf<SavedHitEvent>())
                text += "hit" + std::to_string(static_cast<SavedHitEvent*>(event)->value);
            else if (id == EventTypeIdOf<SavedNoteEvent>())
                text += Word(static_cast<SavedNoteEvent*>(event)->text);
            else
                text += "other";
            return text + " " + std::to_string(delay);
        };
        for (const Vant::PendingEvent& pending : bus.GetPending()) {
            auto call = [&](const void* address, void* event, float delay) {
                waiting["pending"].push_back(describe(pending.typeId, address, event, delay));
            };
            const Vant::EventQueueCallbackRef ref = Vant::EventQueueCallbackRef::Of(call);
            bus.GetQueues().at(pending.typeId)->DispatchRange(&ref, static_cast<int>(pending.index), 1);
        }
        for (const auto& entry : bus.GetQueues()) {
            const Vant::Type* type = Vant::TypeRegistry::GetInstance()->FindType(Vant::TypeHash(entry.first));
            const std::string key = std::string("delayed ") + (type ? type->GetName() : "unreflected");
            auto call = [&](const void* address, void* event, float delay) {
                waiting[key].push_back(describe(entry.first, address, event, delay));
            };
            const Vant::EventQueueCallbackRef ref = Vant::EventQueueCallbackRef::Of(call);
            entry.second->ForEachDelayed(&ref);
        }
        return waiting;
    }

    static void CreateSavedQueues(WorldEventBuses& buses) {
        buses.GetSystemBus().GetOrCreateQueue<SavedHitEvent>();
        buses.GetSystemBus().GetOrCreateQueue<SavedNoteEvent>();
        buses.GetComponentBus().GetOrCreateQueue<SavedHitEvent>();
    }
};

TEST_F(EventDispatch, WaitingEventsComeBackAsTheyWereAndAreDeliveredWhenTheyWouldHaveBeen) {
    WorldEventBuses saved;
    saved.GetSystemBus().PostDelayed(Hit(1, 4), 1.5f);
    EventDispatchSystem::Update(saved, 0.5f); // 1 s left
    Post(saved, Hit(1, 1));
    Post(saved, PlainTickEvent{2}); // not saveable: left out
    Post(saved, Note(2, "two"));
    Post(saved, ChargedHitEvent{});
    Post(saved, Hit(3, 3));
    saved.GetSystemBus().PostDelayed(Note(2, "late"), 0.25f);
    saved.GetSystemBus().PostDelayed(Hit(1, 5), 0.0f); // due: comes back as posted
    saved.GetSystemBus().PostDelayed(ChargedHitEvent{}, 0.5f);
    Vant::EventBus<Vant::ComponentEventBusTraits>& components = saved.GetComponentBus();
    const SavedHitEvent forSeven = Hit(4, 6);
    components.Post<SavedHitEvent>(7, &forSeven, 1);
    const PlainTickEvent tick{8};
    components.Post<PlainTickEvent>(9, &tick, 1);
    const SavedHitEvent forNine = Hit(4, 7);
    components.PostDelayedById(EventTypeIdOf<SavedHitEvent>(), 9, &forNine, 0.5f);

    const auto systemBefore = Waiting(saved.GetSystemBus());
    const auto componentsBefore = Waiting(components);
    MemoryArchive archive;
    ::testing::internal::CaptureStdout();
    EventDispatchSystem::Pack(saved, archive);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Waiting(saved.GetSystemBus()), systemBefore) << "saving leaves the bus as it was";
    EXPECT_EQ(Waiting(components), componentsBefore);

    WorldEventBuses loaded;
    CreateSavedQueues(loaded);
    archive.StartReading();
    EventDispatchSystem::Unpack(loaded, archive);

    using Waits = std::map<std::string, std::vector<std::string>>;
    EXPECT_EQ(Waiting(loaded.GetSystemBus()),
              (Waits{{"pending", {"hit1 0.000000", "two 0.000000", "hit3 0.000000", "hit5 0.000000"}},
                     {"delayed SavedHitEvent", {"hit4 1.000000"}},
                     {"delayed SavedNoteEvent", {"late 0.250000"}}}));
    EXPECT_EQ(Waiting(loaded.GetComponentBus()),
              (Waits{{"pending", {"@7 hit6 0.000000"}}, {"delayed SavedHitEvent", {"@9 hit7 0.500000"}}}));

    // Both worlds deliver the saved events in the same updates; only the left-out ones differ.
    const std::vector<std::string> expected = {"hit1 two hit3 hit5 c7:hit6", "late", "c9:hit7", "", "hit4"};
    EXPECT_EQ(Run(loaded, 5), expected);
    EXPECT_EQ(Run(saved, 5), expected);
}

TEST_F(EventDispatch, TheSavedFormIsACountThenOneRecordPerEventSystemBusFirst) {
    const SavedHitEvent hit = Hit(1, 2);
    const std::uint32_t id = EventTypeIdOf<SavedHitEvent>();
    struct Case {
        const char* name;
        std::function<void(WorldEventBuses&)> post;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"nothing waits", [](WorldEventBuses&) {}, {"count=0", "count=0"}},
        {"posted on the system bus",
         [&](WorldEventBuses& buses) { Post(buses, hit); },
         {"count=1", "id=SavedHitEvent", "delay=0.000000", "SavedHitEvent", "count=0"}},
        {"delayed on the system bus",
         [&](WorldEventBuses& buses) { buses.GetSystemBus().PostDelayed(hit, 1.5f); },
         {"count=1", "id=SavedHitEvent", "delay=1.500000", "SavedHitEvent", "count=0"}},
        {"posted and delayed on the component bus",
         [&](WorldEventBuses& buses) {
             buses.GetComponentBus().GetOrCreateQueue<SavedHitEvent>();
             buses.GetComponentBus().PostDelayedById(id, 6, &hit, 1.5f);
             buses.GetComponentBus().PostById(id, 5, &hit);
         },
         {"count=0", "count=2", "id=SavedHitEvent", "address=5", "delay=0.000000", "SavedHitEvent", "id=SavedHitEvent",
          "address=6", "delay=1.500000", "SavedHitEvent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldEventBuses buses;
        c.post(buses);
        MemoryArchive archive;
        EventDispatchSystem::Pack(buses, archive);
        EXPECT_EQ(archive.Describe(), c.values);
    }
}

TEST_F(EventDispatch, EventsThatCannotBeSavedAreLeftOutReportedOnTheComponentBusOnly) {
    struct Case {
        const char* name;
        std::function<void(WorldEventBuses&)> post; // one event now, one delayed, on each bus
        std::string message;
    };
    auto both = [](auto event) {
        return [event](WorldEventBuses& buses) {
            using E = decltype(event);
            buses.GetSystemBus().Post<E>({}, &event, 1);
            buses.GetSystemBus().PostDelayed(event, 1.0f);
            buses.GetComponentBus().Post<E>(3, &event, 1);
            buses.GetComponentBus().PostDelayedById(EventTypeIdOf<E>(), 3, &event, 1.0f);
        };
    };
    const Case cases[] = {
        {"no reflection", both(UnreflectedHitEvent{}),
         "engine/vant/entity/event/EventDispatchSystem:156 - SaveAddressableEventBus: event with no reflection"},
        {"entity event through an intermediate base", both(ChargedHitEvent{}),
         "engine/vant/entity/event/EventDispatchSystem:169 - SaveAddressableEventBus: invalid event inheritance  "
         "ChargedHitEvent"},
        {"not an entity event", both(PlainTickEvent{}),
         "engine/vant/entity/event/EventDispatchSystem:169 - SaveAddressableEventBus: invalid event inheritance  "
         "PlainTickEvent"},
        {"flagged as left out of saves", both(ExemptHitEvent{}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldEventBuses buses;
        c.post(buses);
        both(Hit(1, 2))(buses);
        MemoryArchive archive;
        ::testing::internal::CaptureStdout();
        EventDispatchSystem::Pack(buses, archive);
        const std::string out = ::testing::internal::GetCapturedStdout();

        const std::vector<std::string> record = {"id=SavedHitEvent", "delay=0.000000", "SavedHitEvent",
                                                 "id=SavedHitEvent", "delay=1.000000", "SavedHitEvent"};
        std::vector<std::string> expected = {"count=2"};
        expected.insert(expected.end(), record.begin(), record.end());
        expected.push_back("count=2");
        for (const std::string& line : record) {
            if (line.rfind("delay", 0) == 0)
                expected.push_back("address=3");
            expected.push_back(line);
        }
        EXPECT_EQ(archive.Describe(), expected);

        std::size_t reports = 0;
        for (std::size_t at = out.find(" - "); at != std::string::npos; at = out.find(" - ", at + 1))
            ++reports;
        if (c.message.empty()) {
            EXPECT_EQ(reports, 0u) << out;
        } else {
            EXPECT_EQ(reports, 2u) << "once per event left out:\n" << out;
            const std::size_t first = out.find(c.message + "\n");
            ASSERT_NE(first, std::string::npos) << out;
            EXPECT_NE(out.find(c.message + "\n", first + 1), std::string::npos) << out;
        }
    }
}

TEST_F(EventDispatch, ALoadedDelayOf0OrNaNPostsTheEventAnyOtherDelaysIt) {
    struct Case {
        float delay;
        std::size_t posted;
        int deliveredByUpdate; // of 0.25 s each
        const char* waits;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, 1, 1, "hit1 0.000000"},   {-0.0f, 1, 1, "hit1 0.000000"}, {nan, 1, 1, "hit1 0.000000"},
        {-0.5f, 0, 1, "hit1 -0.500000"}, {0.25f, 0, 2, "hit1 0.250000"}, {1.5f, 0, 7, "hit1 1.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        MemoryArchive archive;
        int count = 1;
        unsigned int id = EventTypeIdOf<SavedHitEvent>();
        float delay = c.delay;
        SavedHitEvent hit = Hit(1, 1);
        int none = 0;
        archive.Serialize("count", count);
        archive.Serialize("id", id);
        archive.Serialize("delay", delay);
        archive.Serialize(*Vant::TypeRegistry::GetInstance()->GetType<SavedHitEvent>(), &hit);
        archive.Serialize("count", none);
        archive.StartReading();

        WorldEventBuses buses;
        CreateSavedQueues(buses);
        EventDispatchSystem::Unpack(buses, archive);
        EXPECT_EQ(buses.GetSystemBus().GetPending().size(), c.posted);
        auto waiting = Waiting(buses.GetSystemBus());
        EXPECT_EQ(waiting[c.posted ? "pending" : "delayed SavedHitEvent"], std::vector<std::string>{c.waits});
        const std::vector<std::string> delivered = Run(buses, 8);
        for (int update = 1; update <= 8; ++update)
            EXPECT_EQ(delivered[update - 1], update == c.deliveredByUpdate ? "hit1" : "") << "update " << update;
    }
}

TEST_F(EventDispatch, ALoadStopsAtAnUnknownTypeOrAFailedReadAndDropsEventsWithoutQueue) {
    // `count` announced, three records written on the system bus: a note, an event of `secondId`, a hit.
    auto write = [](MemoryArchive& archive, int count, unsigned int secondId) {
        float delay = 0.0f;
        archive.Serialize("count", count);
        unsigned int noteId = EventTypeIdOf<SavedNoteEvent>();
        SavedNoteEvent note = Note(1, "note");
        archive.Serialize("id", noteId);
        archive.Serialize("delay", delay);
        archive.Serialize(*Vant::TypeRegistry::GetInstance()->GetType<SavedNoteEvent>(), &note);
        unsigned int hitId = EventTypeIdOf<SavedHitEvent>();
        SavedHitEvent hit = Hit(1, 2);
        archive.Serialize("id", secondId);
        archive.Serialize("delay", delay);
        archive.Serialize(*Vant::TypeRegistry::GetInstance()->GetType<SavedHitEvent>(), &hit);
        hit.value = 3;
        archive.Serialize("id", hitId);
        archive.Serialize("delay", delay);
        archive.Serialize(*Vant::TypeRegistry::GetInstance()->GetType<SavedHitEvent>(), &hit);
        archive.StartReading();
    };
    struct Case {
        const char* name;
        int count;
        unsigned int secondId;
        std::size_t failingRead;
        bool noteQueue;
        bool throws;
        std::vector<std::string> posted;
    };
    const unsigned int hitId = EventTypeIdOf<SavedHitEvent>();
    const std::size_t never = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {"complete", 3, hitId, never, true, false, {"note 0.000000", "hit2 0.000000", "hit3 0.000000"}},
        {"no queue for the note", 3, hitId, never, false, false, {"hit2 0.000000", "hit3 0.000000"}},
        {"unknown type", 3, EventTypeIdOf<UnreflectedHitEvent>(), never, true, true, {"note 0.000000"}},
        {"the count fails", 3, hitId, 0, true, true, {}},
        {"an event value fails", 3, hitId, 6, true, true, {"note 0.000000"}},
        {"the archive ends early", 4, hitId, never, true, true, {"note 0.000000", "hit2 0.000000", "hit3 0.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SavedNoteEvent::s_live, 0);
        MemoryArchive archive;
        write(archive, c.count, c.secondId);
        archive.m_failAt = c.failingRead;
        WorldEventBuses buses;
        buses.GetSystemBus().GetOrCreateQueue<SavedHitEvent>();
        if (c.noteQueue)
            buses.GetSystemBus().GetOrCreateQueue<SavedNoteEvent>();
        ::testing::internal::CaptureStdout();
        if (c.throws)
            EXPECT_THROW(EventDispatchSystem::LoadEventBus(buses.GetSystemBus(), archive), Vant::SerializeException);
        else
            EXPECT_NO_THROW(EventDispatchSystem::LoadEventBus(buses.GetSystemBus(), archive));
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(Waiting(buses.GetSystemBus())["pending"], c.posted);
        const bool dropped = out.find("vuz/vant/event/EventBus:257 - Cannot send event because event queue for this "
                                      "event id hasn't been created") != std::string::npos;
        EXPECT_EQ(dropped, !c.noteQueue) << out;
        const int queued = c.posted.empty() || c.posted[0] != "note 0.000000" ? 0 : 1;
        EXPECT_EQ(SavedNoteEvent::s_live, 1 + queued) << "the archive's copy and the queued one";
    }
}

} // namespace
