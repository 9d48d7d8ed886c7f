#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {
namespace {

// Constant-initialised: declarations may file themselves before anything else of this file runs.
const EventCatalogue::Entry* g_first = nullptr;
EventCatalogue::Entry* g_last = nullptr;

const char* SkipNamespaces(const char* name) {
    const char* plain = name;
    for (const char* at = name; *at; ++at)
        if (*at == ':')
            plain = at + 1;
    return plain;
}

} // namespace

EventCatalogue::Entry::Entry(const char* name, EventTypeId (*id)(), bool generatedId, std::uint8_t queueBuses) noexcept
    : m_name(name), m_plainName(SkipNamespaces(name)), m_id(id), m_generatedId(generatedId), m_queueBuses(queueBuses) {
    if (g_last)
        g_last->m_next = this;
    else
        g_first = this;
    g_last = this;
}

const EventCatalogue::Entry* EventCatalogue::GetFirst() { return g_first; }

} // namespace Vant
