#include "vuz/vant/base/ProfilerThreadScope.h"

#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"

namespace Vant {

ProfilerThreadScope::ProfilerThreadScope(const char* frame)
    : m_frame(frame), m_plugins(Profiler::GetInstance()->GetPlugins()) {
    const auto* list = static_cast<const Profiler::PluginList*>(m_plugins);
    const std::uint32_t count = list->GetCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list->Get(i)->BeginThreadFrame(m_frame);
}

ProfilerThreadScope::~ProfilerThreadScope() {
    const auto* list = static_cast<const Profiler::PluginList*>(m_plugins);
    const std::uint32_t count = list->GetCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list->Get(i)->EndThreadFrame(m_frame);
}

} // namespace Vant
