#pragma once

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class Service;

// The services of one Lua system, one per type hash, sorted by the hash read as an unsigned number.
// The registry holds one reference of each. Not locked: filled on the thread that sets the world up.
class ServiceRegistry {
public:
    using Map = FlatMap<TypeHash, SharedPtr<Service>>;

    ServiceRegistry();
    ~ServiceRegistry();
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // Files the service under the hash unless the hash is taken; returns the service filed under it
    // then (the one already there wins, and the argument's reference is dropped).
    Service* Insert(TypeHash hash, SharedPtr<Service> service);
    // Drops the entry; false when there was none.
    bool Remove(TypeHash hash);
    Service* Find(TypeHash hash) const;
    // Releases every service.
    void Clear();

    const Map& GetEntries() const { return m_entries; }

private:
    Map m_entries;
};

} // namespace Vant
