#pragma once

#include <cstdint>

#include "vuz/vant/base/StaticList.h"
#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

// The buses on which an event type has queues. The entity and component buses keep addressed
// queues, the others unaddressed ones. None: the type is only ever sent at once.
struct EventQueueBuses {
    static constexpr std::uint8_t None = 0;
    static constexpr std::uint8_t System = 0x01;
    static constexpr std::uint8_t Entity = 0x02;
    static constexpr std::uint8_t Component = 0x04;
    static constexpr std::uint8_t Framework = 0x08;
};

// Every event type of the program is declared once, next to its class, with the kind of its id and
// the buses that queue it. The declarations also file themselves in a list, built by static
// initialisers without allocating, which tools and tests walk. Stand-in event types of tests take
// VANT_EVENT_TYPE_HASH or VANT_EVENT_GENERATED_ID instead: they are no part of the program.
class EventCatalogue {
public:
    class Entry : public StaticListNode {
    public:
        // `name` is the class name as declared, with its namespaces; it outlives the entry.
        Entry(const char* name, EventTypeId (*id)(), bool generatedId, std::uint8_t queueBuses) noexcept;

        const char* GetName() const { return m_name; }
        // The name without namespaces, the one hashed into a type hash id and seen by scripts.
        const char* GetPlainName() const { return m_plainName; }
        EventTypeId GetId() const { return m_id(); }
        bool HasGeneratedId() const { return m_generatedId; }
        std::uint8_t GetQueueBuses() const { return m_queueBuses; }
        // Entity event types get their queues from the entity event queue registry.
        bool IsInQueueRegistry() const { return (m_queueBuses & EventQueueBuses::Entity) != 0; }
        const Entry* GetNext() const { return static_cast<const Entry*>(StaticListNode::GetNext()); }

    private:
        const char* m_name;
        const char* m_plainName;
        EventTypeId (*m_id)();
        bool m_generatedId;
        std::uint8_t m_queueBuses;
    };

    // The declarations linked into the program, in the order their initialisers ran.
    static const Entry* GetFirst();
};

template <class E> struct EventCatalogueTraits;

} // namespace Vant

// A reflected event type: its id is the hash of its plain name. `queueBuses` is a mask of
// EventQueueBuses values.
#define VANT_DECLARE_EVENT_TYPE_HASH(Type, queueBuses)                                                                 \
    VANT_EVENT_TYPE_HASH(Type);                                                                                        \
    template <> struct Vant::EventCatalogueTraits<Type> {                                                              \
        static constexpr std::uint8_t kQueueBuses = (queueBuses);                                                      \
        static_assert((kQueueBuses & ::Vant::EventQueueBuses::Framework) == 0,                                         \
                      "framework bus event types take a generated id");                                                \
        static_assert((kQueueBuses & ::Vant::EventQueueBuses::Entity) == 0 ||                                          \
                          (kQueueBuses & ::Vant::EventQueueBuses::System) != 0,                                        \
                      "entity events travel through the system bus as well");                                          \
        static inline const ::Vant::EventCatalogue::Entry s_entry{#Type, &::Vant::EventTypeIdOf<Type>, false,          \
                                                                  kQueueBuses};                                        \
    }

// An event type without reflection: its id is handed out at start-up.
#define VANT_DECLARE_EVENT_GENERATED_ID(Type, queueBuses)                                                              \
    VANT_EVENT_GENERATED_ID(Type);                                                                                     \
    template <> struct Vant::EventCatalogueTraits<Type> {                                                              \
        static constexpr std::uint8_t kQueueBuses = (queueBuses);                                                      \
        static_assert((kQueueBuses & (::Vant::EventQueueBuses::Entity | ::Vant::EventQueueBuses::Component)) == 0,     \
                      "entity and component bus event types take a type hash id");                                     \
        static inline const ::Vant::EventCatalogue::Entry s_entry{#Type, &::Vant::EventTypeIdOf<Type>, true,           \
                                                                  kQueueBuses};                                        \
    }

// An entity event: queued on the system bus, which forwards it by its entity, and per entity on the
// entity bus.
#define VANT_DECLARE_ENTITY_EVENT(Type)                                                                                \
    VANT_DECLARE_EVENT_TYPE_HASH(Type, ::Vant::EventQueueBuses::System | ::Vant::EventQueueBuses::Entity)

// A component event: an entity event also queued on the component bus, addressed by component type id.
#define VANT_DECLARE_COMPONENT_EVENT(Type)                                                                             \
    VANT_DECLARE_EVENT_TYPE_HASH(Type, ::Vant::EventQueueBuses::System | ::Vant::EventQueueBuses::Entity |             \
                                           ::Vant::EventQueueBuses::Component)
