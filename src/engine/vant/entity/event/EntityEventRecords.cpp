#include "engine/vant/entity/event/EntityEventRecords.h"

#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "engine/vant/entity/event/DayStartedEvent.h"
#include "engine/vant/entity/event/DestroyPatternRequestEvent.h"
#include "engine/vant/entity/event/DestroyRequest.h"
#include "engine/vant/entity/event/DissolveEntityRequest.h"
#include "engine/vant/entity/event/EntityEventRegistration.h"
#include "engine/vant/entity/event/FadeEntityOutRequest.h"
#include "engine/vant/entity/event/GameStreamingActionEvent.h"
#include "engine/vant/entity/event/GameStreamingClearVoteRequest.h"
#include "engine/vant/entity/event/GameStreamingCreateVoteRequest.h"
#include "engine/vant/entity/event/GameStreamingUpdateVoteRequest.h"
#include "engine/vant/entity/event/GameStreamingVoteResultEvent.h"
#include "engine/vant/entity/event/HourEvent.h"
#include "engine/vant/entity/event/LuaGlobalEvent.h"
#include "engine/vant/entity/event/MoveEndEvent.h"
#include "engine/vant/entity/event/NightStartedEvent.h"
#include "engine/vant/entity/event/ObjectiveFinishRequest.h"
#include "engine/vant/entity/event/ObjectiveFinishedEvent.h"
#include "engine/vant/entity/event/ObjectiveStartedEvent.h"
#include "engine/vant/entity/event/PhysicsSleepEvent.h"
#include "engine/vant/entity/event/SetDatabaseFloatEntryRequest.h"
#include "engine/vant/entity/event/SetDatabaseIntEntryRequest.h"
#include "engine/vant/entity/event/SetDatabaseStringEntryRequest.h"
#include "engine/vant/entity/event/SetTimerRequest.h"
#include "engine/vant/entity/event/SoundSynthesizedCreatedEvent.h"
#include "engine/vant/entity/event/SunriseStartedEvent.h"
#include "engine/vant/entity/event/SunsetStartedEvent.h"
#include "engine/vant/entity/event/TimerElapsedEvent.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/event/EntityEventQueueRegistry.h"

namespace Vant {
namespace {

// A vote's database is live data of the streaming service: the record saves as its entity alone.
template <class E> void RegisterVoteRecord(TypeRegistry& registry) {
    Type* type = GetEntityEventType<E>(registry);
    const E sample{};
    Detail::AddEntityEventMember(*type, sample, &E::m_entity, 1, 3);
    Detail::AddEntityEventMember(*type, sample, &E::m_database, 2, 3).AddFlags(FieldFlags::NotSerialized);
    Detail::AddEntityEventMember(*type, sample, &E::m_votingType, 3, 3).AddFlags(FieldFlags::NotSerialized);
    type->AddFlags(TypeFlags::LayoutExempt);
}

template <class E> constexpr TypeRegistrar::Entry VoteRecord() { return {TypeHashOf<E>(), &RegisterVoteRecord<E>}; }

// Each record with its members after the entity, in argument order.
constexpr TypeRegistrar::Entry kRecords[] = {
    EntityEventRecord<ComponentCreatedEvent, &ComponentCreatedEvent::m_componentId>(),
    EntityEventRecord<ComponentRemovedEvent, &ComponentRemovedEvent::m_componentId>(),
    EntityEventRecord<DayStartedEvent>(),
    EntityEventRecord<DestroyPatternRequestEvent, &DestroyPatternRequestEvent::m_destroyPattern,
                      &DestroyPatternRequestEvent::m_removeEntity, &DestroyPatternRequestEvent::m_flags>(),
    EntityEventRecord<DestroyRequest, &DestroyRequest::m_damageType, &DestroyRequest::m_damagePercentage>(),
    EntityEventRecord<DissolveEntityRequest, &DissolveEntityRequest::m_duration, &DissolveEntityRequest::m_delay>(),
    EntityEventRecord<FadeEntityOutRequest, &FadeEntityOutRequest::m_duration>(),
    EntityEventRecord<GameStreamingActionEvent, &GameStreamingActionEvent::m_actionName,
                      &GameStreamingActionEvent::m_participantList>(),
    EntityEventRecord<GameStreamingClearVoteRequest>(),
    VoteRecord<GameStreamingCreateVoteRequest>(),
    VoteRecord<GameStreamingUpdateVoteRequest>(),
    VoteRecord<GameStreamingVoteResultEvent>(),
    EntityEventRecord<HourEvent, &HourEvent::m_hour>(),
    EntityEventRecord<LuaGlobalEvent, &LuaGlobalEvent::m_event>(),
    EntityEventRecord<MoveEndEvent>(),
    EntityEventRecord<NightStartedEvent>(),
    EntityEventRecord<ObjectiveFinishRequest, &ObjectiveFinishRequest::m_objectiveId,
                      &ObjectiveFinishRequest::m_status>(),
    EntityEventRecord<ObjectiveFinishedEvent, &ObjectiveFinishedEvent::m_objectiveId,
                      &ObjectiveFinishedEvent::m_status>(),
    EntityEventRecord<ObjectiveStartedEvent, &ObjectiveStartedEvent::m_objectiveId>(),
    EntityEventRecord<PhysicsSleepEvent>(),
    EntityEventRecord<SetDatabaseFloatEntryRequest, &SetDatabaseFloatEntryRequest::m_key,
                      &SetDatabaseFloatEntryRequest::m_value>(),
    EntityEventRecord<SetDatabaseIntEntryRequest, &SetDatabaseIntEntryRequest::m_key,
                      &SetDatabaseIntEntryRequest::m_value>(),
    EntityEventRecord<SetDatabaseStringEntryRequest, &SetDatabaseStringEntryRequest::m_key,
                      &SetDatabaseStringEntryRequest::m_value>(),
    EntityEventRecord<SetTimerRequest, &SetTimerRequest::m_name, &SetTimerRequest::m_timer>(),
    EntityEventRecord<SoundSynthesizedCreatedEvent, &SoundSynthesizedCreatedEvent::m_soundEntity>(),
    EntityEventRecord<SunriseStartedEvent>(),
    EntityEventRecord<SunsetStartedEvent>(),
    EntityEventRecord<TimerElapsedEvent, &TimerElapsedEvent::m_name>(),
};

const QueuedTypeRegistrations<kRecords> g_queued;

} // namespace

void RegisterEntityEventRecords(TypeRegistry& registry) {
    for (const TypeRegistrar::Entry& record : kRecords)
        record.function(registry);
}

} // namespace Vant

// Their queues on every world that runs scripts.
#define VANT_REGISTER_QUEUES_OF(Type) VANT_REGISTER_ENTITY_EVENT_QUEUES(Type);
VANT_ENGINE_ENTITY_EVENT_TYPES(VANT_REGISTER_QUEUES_OF)
#undef VANT_REGISTER_QUEUES_OF
