#include "vuz/vant/base/ProfilerThreadScope.h"

#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"

namespace Vant {

ProfilerThreadScope::ProfilerThreadScope(const char* frame)
    : m_frame(frame), m_plugins(Profiler::GetInstance()->GetPlugins()) {
    Profiler::Broadcast(m_plugins, &ProfilerPlugin::BeginThreadFrame, m_frame);
}

ProfilerThreadScope::~ProfilerThreadScope() {
    Profiler::Broadcast(m_plugins, &ProfilerPlugin::EndThreadFrame, m_frame);
}

} // namespace Vant
