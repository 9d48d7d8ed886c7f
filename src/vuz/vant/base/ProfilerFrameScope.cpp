#include "vuz/vant/base/ProfilerFrameScope.h"

#include "vuz/vant/base/Profiler.h"
#include "vuz/vant/base/ProfilerPlugin.h"

namespace Vant {

ProfilerFrameScope::ProfilerFrameScope(const char* frame)
    : m_frame(frame), m_plugins(Profiler::GetInstance()->GetPlugins()) {
    Profiler::Broadcast(m_plugins, &ProfilerPlugin::BeginThreadFrame, m_frame);
}

ProfilerFrameScope::~ProfilerFrameScope() { Profiler::Broadcast(m_plugins, &ProfilerPlugin::EndFrame, m_frame); }

} // namespace Vant
