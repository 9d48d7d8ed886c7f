#pragma once

namespace Vant {

class Resource;

// The base of the holders that refer to a resource without owning it: one plain pointer, empty by
// default. Definitions outlive the records that name them, so copies are plain copies of the
// pointer and nothing is released; holders compare and order by the resource they refer to.
class ResourcePtrHolderBase {
public:
    ResourcePtrHolderBase() = default;
    explicit ResourcePtrHolderBase(Resource* resource) : m_resource(resource) {}

    Resource* GetResource() const { return m_resource; }
    void SetResource(Resource* resource) { m_resource = resource; }
    bool IsEmpty() const { return m_resource == nullptr; }

    friend bool operator==(const ResourcePtrHolderBase& a, const ResourcePtrHolderBase& b) {
        return a.m_resource == b.m_resource;
    }
    friend bool operator<(const ResourcePtrHolderBase& a, const ResourcePtrHolderBase& b) {
        return a.m_resource < b.m_resource;
    }

protected:
    Resource* m_resource = nullptr;
};

} // namespace Vant
