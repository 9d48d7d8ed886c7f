#include "vuz/vant/config/ScopedConfigCallbacks.h"

#include "vuz/vant/config/ConfigVariableBase.h"

namespace Vant {

ScopedConfigCallbacks::ScopedConfigCallbacks() : m_callbacks(16) { m_callbacks.max_load_factor(1.0f); }

ScopedConfigCallbacks::~ScopedConfigCallbacks() { UnregisterAll(); }

void ScopedConfigCallbacks::Add(ConfigVariableBase* variable, std::uint32_t id) {
    if (variable)
        m_callbacks.emplace(variable, id);
}

void ScopedConfigCallbacks::UnregisterAll() {
    if (m_callbacks.empty())
        return;
    for (const auto& entry : m_callbacks)
        entry.first->UnregisterCallback(entry.second);
    m_callbacks.clear();
}

} // namespace Vant
