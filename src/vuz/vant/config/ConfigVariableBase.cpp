#include "vuz/vant/config/ConfigVariableBase.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/StringWithLocalizationListAttribute.h"
#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

ConfigVariableBase::ConfigVariableBase(const char* name, std::uint32_t flags, ConfigVarRegistry* registry)
    : m_name(name ? name : ""), m_flags(flags), m_registry(registry ? registry : ConfigVarRegistry::GetInstance()) {
    m_registry->Register(m_name.c_str(), this);
}

void ConfigVariableBase::AcquireLock() const {
    // Any thread-specific address names the thread.
    thread_local const char configLockTag = 0;
    const void* self = &configLockTag;
    if (m_lockOwner.load(std::memory_order_relaxed) == self) {
        ++m_lockDepth;
        return;
    }
    m_lock.Acquire();
    m_lockOwner.store(self, std::memory_order_relaxed);
    m_lockDepth = 1;
}

void ConfigVariableBase::ReleaseLock() const {
    if (--m_lockDepth != 0)
        return;
    m_lockOwner.store(nullptr, std::memory_order_relaxed);
    m_lock.Release();
}

ConfigVariableBase::~ConfigVariableBase() {
    m_registry->Unregister(m_name.c_str(), this);
    for (Attribute* attribute : m_attributes)
        delete attribute;
}

void ConfigVariableBase::AddAttribute(std::unique_ptr<Attribute> attribute) {
    if (attribute)
        m_attributes.push_back(attribute.release());
}

void ConfigVariableBase::AddStringListAttribute(const Vector<UtfString>& values, const Vector<UtfString>& labels) {
    AddAttribute(std::make_unique<StringWithLocalizationListAttribute>(values, labels));
}

const Attribute* ConfigVariableBase::FindAttribute(const std::type_info& type) const {
    for (const Attribute* attribute : m_attributes) {
        if (typeid(*attribute) == type)
            return attribute;
    }
    return nullptr;
}

void ConfigVariableBase::ReportChange(UtfStringView text) const {
    m_registry->GetConfig().OnVariableChanged(m_name, text);
}

void ConfigVariableBase::LogUnknownCallback() const {
    if (!IsLoggingEnabled())
        return;
    const UtfString line = "ERROR: Unabled to unregister callback (cvar '" + m_name + "')";
    Log(line.c_str(), "vuz/vant/config/ConfigVariable:243");
}

} // namespace Vant
