#pragma once

#include <cstdint>

namespace Vant {

// A named, timed section of code, open for the lifetime of the object. The name must be a string
// literal: plug-ins identify it by address.
class ProfilerScope {
public:
    explicit ProfilerScope(const char* name, std::uint32_t userValue = 0);
    ~ProfilerScope();

    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    const char* m_name;
    const void* m_plugins;
};

} // namespace Vant
