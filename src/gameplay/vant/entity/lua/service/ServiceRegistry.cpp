#include "gameplay/vant/entity/lua/service/ServiceRegistry.h"

#include <utility>

#include "gameplay/vant/entity/lua/service/Service.h"

namespace Vant {

ServiceRegistry::ServiceRegistry() = default;

ServiceRegistry::~ServiceRegistry() = default;

Service* ServiceRegistry::Insert(TypeHash hash, SharedPtr<Service> service) {
    return m_entries.emplace(hash, std::move(service)).first->second.get();
}

bool ServiceRegistry::Remove(TypeHash hash) { return m_entries.erase(hash) != 0; }

Service* ServiceRegistry::Find(TypeHash hash) const {
    Map::const_iterator it = m_entries.FindForward(hash);
    return it != m_entries.end() ? it->second.get() : nullptr;
}

void ServiceRegistry::Clear() { m_entries.clear(); }

} // namespace Vant
