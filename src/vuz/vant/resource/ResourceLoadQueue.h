#pragma once

#include <cstddef>
#include <memory>

#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class Resource;

// The loads on their way, in dependency order: a resource becomes ready to load once every
// resource it depends on has loaded. Requesting a resource claims it and, first, every unloaded
// resource it depends on, so each load is queued once however many ask for it. A circle of
// dependencies is logged and broken where it closes. Not locked: the manager guards it, and every
// change of a resource's state between unloaded, queued, loading and loaded goes through it.
class ResourceLoadQueue {
public:
    ResourceLoadQueue();
    ~ResourceLoadQueue();
    ResourceLoadQueue(const ResourceLoadQueue&) = delete;
    ResourceLoadQueue& operator=(const ResourceLoadQueue&) = delete;

    // Returns the number of resources newly claimed (the resource and its dependencies).
    std::size_t Request(const SharedPtr<Resource>& resource);
    // The oldest ready resource, now loading; empty when none is ready.
    SharedPtr<Resource> TakeReady();
    std::size_t GetReadyCount() const;
    // The load of a resource that TakeReady handed out has finished: it reads loaded, and the
    // resources that waited for it only may become ready.
    void Complete(Resource* resource);
    // Loaded back to unloaded; false when the resource was not loaded.
    bool MarkUnloaded(Resource* resource);

    // Claimed and not yet loaded.
    std::size_t GetCount() const;

private:
    struct Graph;

    std::unique_ptr<Graph> m_graph;
};

} // namespace Vant
