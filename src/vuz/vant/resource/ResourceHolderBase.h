#pragma once

#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class Resource;

// The base of the holders by which reflected records refer to a resource of a fixed type: one
// shared resource pointer, empty by default. Copies share the resource; a move leaves the source
// empty. Archives write a holder as the held resource's name.
class ResourceHolderBase {
public:
    ResourceHolderBase() = default;
    explicit ResourceHolderBase(const SharedPtr<Resource>& resource) : m_resource(resource) {}
    ResourceHolderBase(const ResourceHolderBase&) = default;
    ResourceHolderBase& operator=(const ResourceHolderBase&) = default;
    ResourceHolderBase(ResourceHolderBase&& other) noexcept;
    ResourceHolderBase& operator=(ResourceHolderBase&& other) noexcept;
    ~ResourceHolderBase();

    const SharedPtr<Resource>& GetResource() const { return m_resource; }
    void SetResource(const SharedPtr<Resource>& resource) { m_resource = resource; }
    bool IsEmpty() const { return !m_resource; }

protected:
    SharedPtr<Resource> m_resource;
};

} // namespace Vant
