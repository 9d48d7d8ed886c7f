#pragma once

#include <cstdint>

namespace Vant {

// Receiver of the profiler's marks. Names are string literals; receivers key them by address.
class ProfilerPlugin {
public:
    virtual ~ProfilerPlugin() = default;
    virtual void BeginFrame(const char* frame) = 0;
    virtual void EndFrame(const char* frame) = 0;
    virtual void BeginThreadFrame(const char* frame) = 0;
    virtual void EndThreadFrame(const char* frame) = 0;
    virtual void BeginScope(const char* name, std::uint32_t userValue) = 0;
    virtual void EndScope(const char* name) = 0;
    virtual void Plot(const char* name, float value, std::uint32_t flags) = 0;
};

} // namespace Vant
