#pragma once

namespace Vant {

class TypeRegistry;

// Registers every entity event record of the engine in `registry`. The process registry gets them
// from start-up registrations, one per record; this is for registries of one's own.
void RegisterEntityEventRecords(TypeRegistry& registry);

} // namespace Vant

// The engine's event types with queues on the entity bus, which the entity event queue registry
// creates for each world up front. Expand with a macro taking the qualified class name.
#define VANT_ENGINE_ENTITY_EVENT_TYPES(X)                                                                              \
    X(Vant::ComponentCreatedEvent)                                                                                     \
    X(Vant::ComponentRemovedEvent)                                                                                     \
    X(Vant::DestroyPatternRequestEvent)                                                                                \
    X(Vant::DestroyRequest)                                                                                            \
    X(Vant::DissolveEntityRequest)                                                                                     \
    X(Vant::FadeEntityOutRequest)                                                                                      \
    X(Vant::GameStreamingActionEvent)                                                                                  \
    X(Vant::GameStreamingClearVoteRequest)                                                                             \
    X(Vant::GameStreamingCreateVoteRequest)                                                                            \
    X(Vant::GameStreamingUpdateVoteRequest)                                                                            \
    X(Vant::LuaGlobalEvent)                                                                                            \
    X(Vant::MoveEndEvent)                                                                                              \
    X(Vant::ObjectiveFinishRequest)                                                                                    \
    X(Vant::ObjectiveFinishedEvent)                                                                                    \
    X(Vant::ObjectiveStartedEvent)                                                                                     \
    X(Vant::PhysicsSleepEvent)                                                                                         \
    X(Vant::SetDatabaseFloatEntryRequest)                                                                              \
    X(Vant::SetDatabaseIntEntryRequest)                                                                                \
    X(Vant::SetDatabaseStringEntryRequest)
