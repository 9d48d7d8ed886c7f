#pragma once

// The event types whose queues the script system's own unit files with the entity event queue
// registry (the timers scripts set and hear). Expand with a macro taking the qualified class name.
#define VANT_LUA_SYSTEM_ENTITY_EVENT_TYPES(X)                                                                          \
    X(Vant::SetTimerRequest)                                                                                           \
    X(Vant::TimerElapsedEvent)
