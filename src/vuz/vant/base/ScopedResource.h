#pragma once

#include <functional>
#include <utility>

namespace Vant {

// Holds an operating-system handle and releases it through the stored function when the scope ends.
template <class Handle = void*> class ScopedResource {
public:
    ScopedResource(Handle handle, std::function<void(Handle)> release)
        : m_handle(handle), m_release(std::move(release)) {}
    ~ScopedResource() {
        // An empty function releases nothing: the handle then belongs to someone else.
        if (m_release)
            m_release(m_handle);
    }
    ScopedResource(const ScopedResource&) = delete;
    ScopedResource& operator=(const ScopedResource&) = delete;

    Handle Get() const { return m_handle; }

private:
    Handle m_handle;
    std::function<void(Handle)> m_release;
};

} // namespace Vant
