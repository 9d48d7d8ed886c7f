#pragma once

// Member definitions of ConfigVariable<T>, for the files that instantiate it.

#include <mutex>

#include "vuz/vant/config/ConfigValueText.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

template <class T>
ConfigVariable<T>::ConfigVariable(const char* name, std::uint32_t flags, const T& defaultValue,
                                  ConfigVarRegistry* registry)
    : ConfigVariableBase(name, flags, registry), m_value(defaultValue), m_default(defaultValue) {}

template <class T>
ConfigVariable<T>::ConfigVariable(const char* name, std::uint32_t flags, const T& defaultValue, const char*,
                                  ConfigVarRegistry* registry)
    : ConfigVariable(name, flags, defaultValue, registry) {}

template <class T> ConfigVariable<T>::~ConfigVariable() = default;

template <class T> const T& ConfigVariable<T>::Set(const T& value) {
    {
        ScopedLock guard(*this);
        if (m_value == value)
            return m_value;
        m_value = value;
    }
    UtfString text;
    ConfigValueText::ToText(value, text);
    ReportChange(text);
    NotifyCallbacks();
    return m_value;
}

template <class T> std::uint32_t ConfigVariable<T>::RegisterCallback(Callback callback) {
    ScopedLock guard(*this);
    const std::uint32_t id = ++m_nextCallbackId;
    m_callbacks.emplace_back(id, std::move(callback));
    return id;
}

template <class T> void ConfigVariable<T>::NotifyCallbacks() {
    // The guard releases the lock also when a callback throws (an empty one does). A callback that
    // sets the variable again starts a newer notification, which reaches every callback with the
    // newer value; this one then stops, so no callback hears a stale value last.
    ScopedLock guard(*this);
    const T value = m_value;
    const std::uint32_t serial = ++m_notifySerial;
    for (std::size_t i = 0; i < m_callbacks.size() && serial == m_notifySerial; ++i)
        m_callbacks[i].second(value);
}

template <class T> void ConfigVariable<T>::SetFromString(UtfStringView text) {
    T parsed = m_default;
    if (ConfigValueText::FromText(text, parsed))
        Set(parsed);
}

template <class T> bool ConfigVariable<T>::Accepts(UtfStringView text) const {
    T parsed = m_default;
    return ConfigValueText::FromText(text, parsed);
}

template <class T> void ConfigVariable<T>::GetValueString(UtfString& out) const {
    ConfigValueText::ToText(m_value, out);
}

template <class T> UtfString ConfigVariable<T>::GetDefaultString() const {
    UtfString text;
    ConfigValueText::ToText(m_default, text);
    return text;
}

template <class T> void ConfigVariable<T>::ResetToDefault() { Set(m_default); }

template <class T> void ConfigVariable<T>::UnregisterCallback(std::uint32_t id) {
    {
        ScopedLock guard(*this);
        for (auto it = m_callbacks.begin(); it != m_callbacks.end(); ++it) {
            if (it->first == id) {
                m_callbacks.erase(it);
                return;
            }
        }
    }
    LogUnknownCallback();
}

template <class T> void ConfigVariable<T>::ClearCallbacks() {
    ScopedLock guard(*this);
    m_callbacks.clear();
}

} // namespace Vant
