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
        std::lock_guard<Lock> guard(m_lock);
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
    std::lock_guard<Lock> guard(m_lock);
    const std::uint32_t id = ++m_nextCallbackId;
    m_callbacks.emplace_back(id, std::move(callback));
    return id;
}

template <class T> void ConfigVariable<T>::NotifyCallbacks() {
    // The guard releases the lock also when a callback throws (an empty one does).
    std::lock_guard<Lock> guard(m_lock);
    for (auto& entry : m_callbacks)
        entry.second(m_value);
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
        std::lock_guard<Lock> guard(m_lock);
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
    std::lock_guard<Lock> guard(m_lock);
    m_callbacks.clear();
}

} // namespace Vant
