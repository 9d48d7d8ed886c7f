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
    Profiler::Broadcast(m_plugins, &ProfilerPlugin::BeginScope, m_name, userValue);
}

ProfilerScope::~ProfilerScope() { Profiler::Broadcast(m_plugins, &ProfilerPlugin::EndScope, m_name); }

} // namespace Vant
