#include "vuz/vant/base/ProfilerFrameScope.h"

#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"

namespace Vant {

ProfilerFrameScope::ProfilerFrameScope(const char* frame)
    : m_frame(frame), m_plugins(Profiler::GetInstance()->GetPlugins()) {
    const auto* list = static_cast<const Profiler::PluginList*>(m_plugins);
    const std::uint32_t count = list->GetCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list->Get(i)->BeginThreadFrame(m_frame);
}

ProfilerFrameScope::~ProfilerFrameScope() {
    const auto* list = static_cast<const Profiler::PluginList*>(m_plugins);
    const std::uint32_t count = list->GetCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list->Get(i)->EndFrame(m_frame);
}

} // namespace Vant
