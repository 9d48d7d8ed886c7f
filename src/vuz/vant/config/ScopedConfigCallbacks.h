#pragma once

#include <cstdint>

#include "vuz/vant/compat/UnorderedMap.h"

namespace Vant {

class ConfigVariableBase;

// The change callbacks one owner registered, at most one per variable, removed together by
// UnregisterAll or when the record goes. Not for use inside a change callback of a variable it
// holds (the variable's lock is not recursive).
class ScopedConfigCallbacks {
public:
    ScopedConfigCallbacks();
    ~ScopedConfigCallbacks();
    ScopedConfigCallbacks(const ScopedConfigCallbacks&) = delete;
    ScopedConfigCallbacks& operator=(const ScopedConfigCallbacks&) = delete;

    // Records the pair unless the variable is recorded already (the earlier id stays).
    void Add(ConfigVariableBase* variable, std::uint32_t id);
    void UnregisterAll();
    bool IsEmpty() const { return m_callbacks.empty(); }
    std::size_t GetCount() const { return m_callbacks.size(); }

private:
    UnorderedMap<ConfigVariableBase*, std::uint32_t> m_callbacks;
};

} // namespace Vant
