#pragma once

#include <atomic>
#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

// Something loadable that the resource manager keeps by name: its name (forward slashes), the
// name's hash, a state word and the resources it needs loaded before itself.
class Resource {
public:
    // The state words that callers test; the others mark a load on its way.
    static constexpr std::uint32_t kStateQueued = 1;
    static constexpr std::uint32_t kStateLoaded = 2;
    static constexpr std::uint32_t kStateLoading = 4;
    static constexpr std::uint32_t kStateUnloaded = 8;

    explicit Resource(UtfStringView name);
    virtual ~Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    virtual TypeHash GetResourceTypeHash() const = 0;
    TypeHash GetType() const { return GetResourceTypeHash(); }

    const UtfString& GetName() const { return m_name; }
    StringHash GetNameHash() const { return m_nameHash; }

    std::uint32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    bool IsLoaded() const { return GetState() == kStateLoaded; }
    // Returns the state it replaced.
    std::uint32_t ExchangeState(std::uint32_t state) { return m_state.exchange(state, std::memory_order_acq_rel); }
    bool CompareExchangeState(std::uint32_t expected, std::uint32_t desired) {
        return m_state.compare_exchange_strong(expected, desired, std::memory_order_acq_rel);
    }

    // Kept alive with this resource and loaded before it. Add them before the resource is
    // published to its plugin, or from the plugin's Load (those are then loaded after it).
    void AddDependency(const SharedPtr<Resource>& dependency);
    const Vector<SharedPtr<Resource>>& GetDependencies() const { return m_dependencies; }

protected:
    // For a resource read from an archive before anything holds it by name.
    void SetName(UtfStringView name);

private:
    UtfString m_name;
    StringHash m_nameHash;
    std::atomic<std::uint32_t> m_state{kStateUnloaded};
    Vector<SharedPtr<Resource>> m_dependencies;
};

} // namespace Vant
