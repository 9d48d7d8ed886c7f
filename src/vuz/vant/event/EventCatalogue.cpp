#include "vuz/vant/event/EventCatalogue.h"

namespace Vant {
namespace {

constinit StaticList g_declaredEvents;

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
    g_declaredEvents.Append(*this);
}

const EventCatalogue::Entry* EventCatalogue::GetFirst() {
    return static_cast<const Entry*>(g_declaredEvents.GetFirst());
}

} // namespace Vant
