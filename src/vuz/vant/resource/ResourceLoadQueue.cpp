#include "vuz/vant/resource/ResourceLoadQueue.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/Resource.h"

namespace Vant {

struct ResourceLoadQueue::Graph {
    struct Entry {
        SharedPtr<Resource> m_resource;
        // Dependencies not loaded yet.
        std::size_t m_waitingFor = 0;
        // Resources that wait for this one (one entry per dependency link).
        Vector<Resource*> m_dependents;
        // On the walk of the request being made: a link back to it closes a circle.
        bool m_onWalk = false;
    };

    bool Claim(const SharedPtr<Resource>& resource) {
        if (!resource || !resource->CompareExchangeState(Resource::kStateUnloaded, Resource::kStateQueued))
            return false;
        Entry& entry = m_entries[resource.get()];
        entry.m_resource = resource;
        entry.m_onWalk = true;
        return true;
    }

    // The dependent waits for the dependency unless that has loaded.
    void Link(Resource* dependent, Resource* dependency) {
        if (dependency->GetState() == Resource::kStateLoaded)
            return;
        auto found = m_entries.find(dependency);
        if (found == m_entries.end())
            return;
        if (found->second.m_onWalk) {
            UtfString message = UtfString::Format(
                "ERROR: resources `%s` and `%s` depend on each other; `%s` loads without waiting for `%s`",
                dependent->GetName().c_str(), dependency->GetName().c_str(), dependent->GetName().c_str(),
                dependency->GetName().c_str());
            Log(message.c_str(), "vuz/vant/resource/ResourceLoadQueue");
            return;
        }
        found->second.m_dependents.push_back(dependent);
        ++m_entries[dependent].m_waitingFor;
    }

    UnorderedMap<Resource*, Entry> m_entries;
    Deque<SharedPtr<Resource>> m_ready;
};

ResourceLoadQueue::ResourceLoadQueue() : m_graph(std::make_unique<Graph>()) {}

ResourceLoadQueue::~ResourceLoadQueue() = default;

std::size_t ResourceLoadQueue::Request(const SharedPtr<Resource>& resource) {
    Graph& graph = *m_graph;
    if (!graph.Claim(resource))
        return 0;
    std::size_t claimed = 1;
    // Depth first without recursion: dependency chains may be long.
    struct Step {
        Resource* m_resource;
        std::size_t m_next;
    };
    Vector<Step> walk;
    walk.push_back(Step{resource.get(), 0});
    while (!walk.empty()) {
        Resource* current = walk.back().m_resource;
        const Vector<SharedPtr<Resource>>& dependencies = current->GetDependencies();
        if (walk.back().m_next < dependencies.size()) {
            const SharedPtr<Resource>& dependency = dependencies[walk.back().m_next++];
            if (graph.Claim(dependency)) {
                ++claimed;
                walk.push_back(Step{dependency.get(), 0});
            } else if (dependency) {
                graph.Link(current, dependency.get());
            }
            continue;
        }
        walk.pop_back();
        Graph::Entry& entry = graph.m_entries[current];
        entry.m_onWalk = false;
        if (entry.m_waitingFor == 0)
            graph.m_ready.push_back(entry.m_resource);
        if (!walk.empty())
            graph.Link(walk.back().m_resource, current);
    }
    return claimed;
}

SharedPtr<Resource> ResourceLoadQueue::TakeReady() {
    if (m_graph->m_ready.empty())
        return SharedPtr<Resource>();
    SharedPtr<Resource> resource = std::move(m_graph->m_ready.front());
    m_graph->m_ready.pop_front();
    resource->ExchangeState(Resource::kStateLoading);
    return resource;
}

bool ResourceLoadQueue::HasReady() const { return !m_graph->m_ready.empty(); }

void ResourceLoadQueue::Complete(Resource* resource) {
    Graph& graph = *m_graph;
    resource->ExchangeState(Resource::kStateLoaded);
    auto found = graph.m_entries.find(resource);
    if (found == graph.m_entries.end())
        return;
    const Vector<Resource*> dependents = std::move(found->second.m_dependents);
    graph.m_entries.erase(found);
    for (Resource* dependent : dependents) {
        auto waiting = graph.m_entries.find(dependent);
        if (waiting != graph.m_entries.end() && --waiting->second.m_waitingFor == 0)
            graph.m_ready.push_back(waiting->second.m_resource);
    }
}

bool ResourceLoadQueue::MarkUnloaded(Resource* resource) {
    return resource->CompareExchangeState(Resource::kStateLoaded, Resource::kStateUnloaded);
}

std::size_t ResourceLoadQueue::GetCount() const { return m_graph->m_entries.size(); }

} // namespace Vant
