#include "vuz/vant/base/Profiler.h"

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/ProfilerPlugin.h"
#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {

namespace {

Profiler::PluginList& GetPluginList() {
    static Profiler::PluginList list;
    return list;
}

} // namespace

void Profiler::PluginList::Add(ProfilerPlugin* plugin) {
    const std::uint32_t count = m_count.load(std::memory_order_relaxed);
    if (count >= kCapacity)
        Abort("too many profiler plug-ins", "vuz/vant/base/Profiler");
    m_plugins[count] = plugin;
    m_count.store(count + 1, std::memory_order_release);
}

Profiler::Profiler() : m_plugins(&GetPluginList()) {}

Profiler* Profiler::GetInstance() { return Singleton<Profiler>::GetInstance(); }

void Profiler::AddPlugin(ProfilerPlugin* plugin) {
    if (plugin)
        GetInstance()->m_plugins->Add(plugin);
}

void Profiler::Plot(const char* name, float value, std::uint32_t flags) {
    Broadcast(GetInstance()->m_plugins, &ProfilerPlugin::Plot, name, value, flags);
}

} // namespace Vant
