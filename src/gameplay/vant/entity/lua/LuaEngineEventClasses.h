#pragma once

// The engine events scripts receive, one row each: X(namespace, script class, G(getter, member)...).
// Getters are listed in the order they are defined in.

#include "engine/vant/entity/event/ComponentCreatedEvent.h"
#include "engine/vant/entity/event/ComponentRemovedEvent.h"
#include "engine/vant/entity/event/DayStartedEvent.h"
#include "engine/vant/entity/event/DestroyPatternRequestEvent.h"
#include "engine/vant/entity/event/DestroyRequest.h"
#include "engine/vant/entity/event/DissolveEntityRequest.h"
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

#define VANT_LUA_ENGINE_EVENT_CLASSES(X)                                                                               \
    X(Vant, ComponentCreatedEvent, G(GetEntity, m_entity), G(GetComponentId, m_componentId))                           \
    X(Vant, ComponentRemovedEvent, G(GetEntity, m_entity), G(GetComponentId, m_componentId))                           \
    X(Vant, DayStartedEvent, G(GetEntity, m_entity))                                                                   \
    X(Vant, DestroyPatternRequestEvent, G(GetEntity, m_entity), G(GetDestroyPattern, m_destroyPattern),                \
      G(GetRemoveEntity, m_removeEntity), G(GetFlags, m_flags))                                                        \
    X(Vant, DestroyRequest, G(GetEntity, m_entity), G(GetDamageType, m_damageType),                                    \
      G(GetDamagePercentage, m_damagePercentage))                                                                      \
    X(Vant, DissolveEntityRequest, G(GetEntity, m_entity), G(GetDuration, m_duration), G(GetDelay, m_delay))           \
    X(Vant, FadeEntityOutRequest, G(GetEntity, m_entity), G(GetDuration, m_duration))                                  \
    X(Vant, GameStreamingActionEvent, G(GetEntity, m_entity), G(GetActionName, m_actionName),                          \
      G(GetParticipantList, m_participantList))                                                                        \
    X(Vant, GameStreamingClearVoteRequest, G(GetEntity, m_entity))                                                     \
    X(Vant, GameStreamingCreateVoteRequest, G(GetEntity, m_entity), G(GetDatabase, m_database),                        \
      G(GetVotingType, m_votingType))                                                                                  \
    X(Vant, GameStreamingUpdateVoteRequest, G(GetEntity, m_entity), G(GetDatabase, m_database),                        \
      G(GetVotingType, m_votingType))                                                                                  \
    X(Vant, GameStreamingVoteResultEvent, G(GetEntity, m_entity), G(GetDatabase, m_database),                          \
      G(GetVotingType, m_votingType))                                                                                  \
    X(Vant, HourEvent, G(GetEntity, m_entity), G(GetHour, m_hour))                                                     \
    X(Vant, LuaGlobalEvent, G(GetEntity, m_entity), G(GetEvent, m_event))                                              \
    X(Vant, MoveEndEvent, G(GetEntity, m_entity))                                                                      \
    X(Vant, NightStartedEvent, G(GetEntity, m_entity))                                                                 \
    X(Vant, ObjectiveFinishedEvent, G(GetEntity, m_entity), G(GetObjectiveId, m_objectiveId), G(GetStatus, m_status))  \
    X(Vant, ObjectiveFinishRequest, G(GetEntity, m_entity), G(GetObjectiveId, m_objectiveId), G(GetStatus, m_status))  \
    X(Vant, ObjectiveStartedEvent, G(GetEntity, m_entity), G(GetObjectiveId, m_objectiveId))                           \
    X(Vant, PhysicsSleepEvent, G(GetEntity, m_entity))                                                                 \
    X(Vant, SetDatabaseFloatEntryRequest, G(GetEntity, m_entity), G(GetKey, m_key), G(GetValue, m_value))              \
    X(Vant, SetDatabaseIntEntryRequest, G(GetEntity, m_entity), G(GetKey, m_key), G(GetValue, m_value))                \
    X(Vant, SetDatabaseStringEntryRequest, G(GetEntity, m_entity), G(GetKey, m_key), G(GetValue, m_value))             \
    X(Vant, SetTimerRequest, G(GetEntity, m_entity), G(GetName, m_name), G(GetTimer, m_timer))                         \
    X(Vant, SoundSynthesizedCreatedEvent, G(GetParentEntity, m_entity), G(GetEntity, m_soundEntity))                   \
    X(Vant, SunriseStartedEvent, G(GetEntity, m_entity))                                                               \
    X(Vant, SunsetStartedEvent, G(GetEntity, m_entity))                                                                \
    X(Vant, TimerElapsedEvent, G(GetEntity, m_entity), G(GetName, m_name))
