#include "vuz/vant/base/ProfilerScope.h"

#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"

namespace Vant {

namespace {

const Profiler::PluginList* Plugins() {
    static const Profiler::PluginList* list = Profiler::GetInstance()->GetPlugins();
    return list;
}

} // namespace

ProfilerScope::ProfilerScope(const char* name, std::uint32_t userValue) : m_name(name), m_plugins(Plugins()) {
    const auto* list = static_cast<const Profiler::PluginList*>(m_plugins);
    const std::uint32_t count = list->GetCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list->Get(i)->BeginScope(m_name, userValue);
}

ProfilerScope::~ProfilerScope() {
    const auto* list = static_cast<const Profiler::PluginList*>(m_plugins);
    const std::uint32_t count = list->GetCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list->Get(i)->EndScope(m_name);
}

} // namespace Vant
