#include "vuz/vant/event/EventTypeId.h"

namespace Vant {

namespace {
// Written only by static initialisers, which run on one thread.
EventTypeId g_lastGeneratedEventTypeId = 0;
} // namespace

EventTypeId GenerateEventTypeId() {
    g_lastGeneratedEventTypeId = g_lastGeneratedEventTypeId + 1;
    return g_lastGeneratedEventTypeId;
}

} // namespace Vant
