#pragma once

#include <memory>
#include <utility>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/resource/Resource.h"

namespace Vant {

namespace ResourceHandleChecks {
// The fatal checks of a handle made from a resource.
[[noreturn]] void AbortNullResource();
[[noreturn]] void AbortWrongResourceType();
} // namespace ResourceHandleChecks

// A typed reference to a resource by name hash, with the resource itself once it is loaded. The
// hashes 0 and 0x811C9DC5 (the empty name) mean empty. Copies share the resource; a move leaves the
// source empty.
template <class T> class ResourceHandle {
public:
    using ResourceType = T;

    ResourceHandle() = default;
    explicit ResourceHandle(StringHash name) : m_name(name) {}
    // Takes the name hash of the resource, and the resource itself when it is loaded. A null
    // resource or one of another type ends the process.
    explicit ResourceHandle(const SharedPtr<Resource>& resource) {
        if (!resource)
            ResourceHandleChecks::AbortNullResource();
        if (resource->GetType() != ResourceType::GetStaticType())
            ResourceHandleChecks::AbortWrongResourceType();
        m_name = resource->GetNameHash();
        if (resource->IsLoaded())
            m_resource = SharedPtr<T>(std::static_pointer_cast<T>(resource));
    }

    ResourceHandle(const ResourceHandle&) = default;
    ResourceHandle& operator=(const ResourceHandle&) = default;
    ResourceHandle(ResourceHandle&& other) noexcept
        : m_name(std::exchange(other.m_name, StringHash())), m_resource(std::move(other.m_resource)) {}
    ResourceHandle& operator=(ResourceHandle&& other) noexcept {
        if (this != &other) {
            m_name = std::exchange(other.m_name, StringHash());
            m_resource = std::move(other.m_resource);
        }
        return *this;
    }

    StringHash GetNameHash() const { return m_name; }
    bool IsEmpty() const { return m_name.IsEmpty(); }
    // No resource held (not resolved, not loaded, or absent).
    bool IsNull() const { return !m_resource; }

    T* Get() const { return m_resource.get(); }
    T* operator->() const { return m_resource.get(); }
    T& operator*() const { return *m_resource; }
    const SharedPtr<T>& GetShared() const { return m_resource; }

    void Reset() {
        m_name = StringHash();
        m_resource.reset();
    }

    friend bool operator==(const ResourceHandle& a, const ResourceHandle& b) {
        return a.m_name == b.m_name && a.m_resource == b.m_resource;
    }
    friend bool operator!=(const ResourceHandle& a, const ResourceHandle& b) { return !(a == b); }

private:
    StringHash m_name;
    SharedPtr<T> m_resource;
};

} // namespace Vant
