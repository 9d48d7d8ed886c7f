#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "vuz/vant/base/Lock.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Attribute;
class ConfigVarRegistry;

// Flags word of a configuration variable.
constexpr std::uint32_t kConfigFlagPlayerProfile = 1; // saved in "user.cfg" of "user_config"
constexpr std::uint32_t kConfigFlagApplication = 2;   // saved in "local.cfg" of "config"
constexpr std::uint32_t kConfigFlagDebug = 4;         // saved nowhere

// The untyped part of a configuration variable: name, flags, owned attributes and the text forms.
// A variable registers itself under its name when constructed and unregisters when destroyed.
// Its lock guards the value and the callbacks. The thread that holds it may take it again, so a
// change callback may set its own variable through a chain of settings (the chain ends because only
// real changes notify); a callback must still not register or unregister on its own variable.
class ConfigVariableBase {
public:
    ConfigVariableBase(const ConfigVariableBase&) = delete;
    ConfigVariableBase& operator=(const ConfigVariableBase&) = delete;
    virtual ~ConfigVariableBase();

    // Parses the text as the variable's type; text that does not parse changes nothing. A value
    // different from the current one is stored and reported, and the callbacks run.
    virtual void SetFromString(UtfStringView text) = 0;
    // Whether SetFromString would take the text; changes nothing.
    virtual bool Accepts(UtfStringView text) const = 0;
    // The current value as text ("0"/"1" for booleans, decimal for integers, round-trip floats).
    virtual void GetValueString(UtfString& out) const = 0;
    // The built-in default in the same text form.
    virtual UtfString GetDefaultString() const = 0;
    virtual void ResetToDefault() = 0;
    // Removes the callback of that id, keeping the order of the others. An unknown id is logged.
    virtual void UnregisterCallback(std::uint32_t id) = 0;
    virtual void ClearCallbacks() = 0;

    UtfString GetValueString() const {
        UtfString text;
        GetValueString(text);
        return text;
    }

    const UtfString& GetName() const { return m_name; }
    std::uint32_t GetFlags() const { return m_flags; }
    ConfigVarRegistry* GetRegistry() const { return m_registry; }

    // Attributes, owned, in the order they were added.
    void AddAttribute(std::unique_ptr<Attribute> attribute);
    // Appends a value list with its labels (copies of both).
    void AddStringListAttribute(const Vector<UtfString>& values, const Vector<UtfString>& labels);
    // The first attribute of exactly that class, or null.
    const Attribute* FindAttribute(const std::type_info& type) const;
    template <class A> const A* FindAttribute() const { return static_cast<const A*>(FindAttribute(typeid(A))); }
    template <class A> A* FindAttribute() {
        return const_cast<A*>(static_cast<const ConfigVariableBase*>(this)->FindAttribute<A>());
    }
    std::size_t GetAttributeCount() const { return m_attributes.size(); }

protected:
    // Registers in the given registry, or the process-wide one when null.
    ConfigVariableBase(const char* name, std::uint32_t flags, ConfigVarRegistry* registry);

    // Hands the new value's text to the configuration store.
    void ReportChange(UtfStringView text) const;
    void LogUnknownCallback() const;

    // Takes m_lock, or counts one more hold when this thread holds it already.
    void AcquireLock() const;
    void ReleaseLock() const;
    class ScopedLock {
    public:
        explicit ScopedLock(const ConfigVariableBase& variable) : m_variable(variable) { m_variable.AcquireLock(); }
        ~ScopedLock() { m_variable.ReleaseLock(); }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        const ConfigVariableBase& m_variable;
    };

    mutable Lock m_lock;

private:
    mutable std::atomic<const void*> m_lockOwner{nullptr};
    mutable std::uint32_t m_lockDepth = 0;
    UtfString m_name;
    std::uint32_t m_flags;
    ConfigVarRegistry* m_registry;
    Vector<Attribute*> m_attributes;
};

} // namespace Vant
