#pragma once

namespace Vant {

// One pass of a thread's loop: the frame is counted when the object ends.
class ProfilerThreadScope {
public:
    explicit ProfilerThreadScope(const char* frame);
    ~ProfilerThreadScope();

    ProfilerThreadScope(const ProfilerThreadScope&) = delete;
    ProfilerThreadScope& operator=(const ProfilerThreadScope&) = delete;

private:
    const char* m_frame;
    const void* m_plugins;
};

} // namespace Vant
