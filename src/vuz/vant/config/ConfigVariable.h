#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/config/ConfigVariableBase.h"

namespace Vant {

// A named setting of one value type, declared as a global by the unit that uses it:
//   ConfigVariable<bool> g_showStates("show_states", kConfigFlagDebug, false);
// Readers take the value directly. Value types: bool, int32, uint32, uint64, float, UtfString,
// Math::Vector2 and Math::Vector3 (instantiated in the configuration library).
template <class T> class ConfigVariable : public ConfigVariableBase {
public:
    using Callback = std::function<void(const T&)>;

    ConfigVariable(const char* name, std::uint32_t flags, const T& defaultValue, ConfigVarRegistry* registry = nullptr);
    // With a description (its text is not kept: display names come from attributes).
    ConfigVariable(const char* name, std::uint32_t flags, const T& defaultValue, const char* description,
                   ConfigVarRegistry* registry = nullptr);
    ~ConfigVariable() override;

    const T& Get() const { return m_value; }
    operator const T&() const { return m_value; }
    const T& GetDefault() const { return m_default; }

    // On a real change: stores the value, reports its text to the configuration store, then runs
    // the callbacks in registration order. Returns the value.
    const T& Set(const T& value);
    ConfigVariable& operator=(const T& value) {
        Set(value);
        return *this;
    }

    // Appends a change callback; ids run 1, 2, 3... per variable.
    std::uint32_t RegisterCallback(Callback callback);
    // Calls every callback with the current value, in order, under the lock.
    void NotifyCallbacks();

    void SetFromString(UtfStringView text) override;
    bool Accepts(UtfStringView text) const override;
    void GetValueString(UtfString& out) const override;
    UtfString GetDefaultString() const override;
    void ResetToDefault() override;
    void UnregisterCallback(std::uint32_t id) override;
    void ClearCallbacks() override;

private:
    Vector<std::pair<std::uint32_t, Callback>> m_callbacks;
    T m_value;
    T m_default;
    std::uint32_t m_nextCallbackId = 0;
    std::uint32_t m_notifySerial = 0;
};

extern template class ConfigVariable<bool>;
extern template class ConfigVariable<std::int32_t>;
extern template class ConfigVariable<std::uint32_t>;
extern template class ConfigVariable<std::uint64_t>;
extern template class ConfigVariable<float>;
extern template class ConfigVariable<UtfString>;

} // namespace Vant
