#pragma once

#include <cstdint>
#include <mutex>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The registry of entity type names as the framework fills it, until the core entity systems'
// registry lands: a name gets the next id from 0, a known name its existing id, and at most 64
// names fit.
class EntityTypeIdsPort {
public:
    static constexpr std::uint32_t kMaxTypes = 64;
    static constexpr std::int32_t kNoId = -1;

    EntityTypeIdsPort() = default;
    EntityTypeIdsPort(const EntityTypeIdsPort&) = delete;
    EntityTypeIdsPort& operator=(const EntityTypeIdsPort&) = delete;
    virtual ~EntityTypeIdsPort();

    // kNoId for a new name when the registry is full.
    virtual std::int32_t Register(UtfStringView name);
    std::size_t GetCount() const;

    // The process's.
    static EntityTypeIdsPort& GetProcess();

private:
    mutable std::mutex m_mutex;
    Vector<UtfString> m_names;
};

} // namespace Vant
