#pragma once

namespace Vant {

// Contribution to a frame that another thread counts: opens like a thread frame, ends without counting.
class ProfilerFrameScope {
public:
    explicit ProfilerFrameScope(const char* frame);
    ~ProfilerFrameScope();

    ProfilerFrameScope(const ProfilerFrameScope&) = delete;
    ProfilerFrameScope& operator=(const ProfilerFrameScope&) = delete;

private:
    const char* m_frame;
    const void* m_plugins;
};

} // namespace Vant
