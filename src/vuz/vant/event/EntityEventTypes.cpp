#include "vuz/vant/event/EntityEventTypes.h"

#include <unordered_map>

namespace Vant {

namespace {
// Filled by static initialisers on one thread and only read afterwards. A standard map: filling it
// before main must not bring up the engine allocator, which the host may still hand in.
std::unordered_map<std::uint32_t, std::uint32_t>& GetTable() {
    static auto* table = new std::unordered_map<std::uint32_t, std::uint32_t>();
    return *table;
}
} // namespace

void RegisterEntityEventType(std::uint32_t id, std::uint32_t size) { GetTable()[id] = size; }

std::uint32_t FindEntityEventTypeSize(std::uint32_t id) {
    const auto& table = GetTable();
    const auto found = table.find(id);
    return found == table.end() ? 0 : found->second;
}

} // namespace Vant
