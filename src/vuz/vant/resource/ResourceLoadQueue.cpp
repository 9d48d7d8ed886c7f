#include "vuz/vant/resource/ResourceLoadQueue.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/Resource.h"

namespace Vant {

struct ResourceLoadQueue::Graph {
    // Kept only for resources that wait for others or that others wait for: a resource without
    // dependencies that nothing waits for goes from claim to ready with no record at all.
    struct Entry {
        SharedPtr<Resource> m_resource;
        // Dependencies not loaded yet.
        std::size_t m_waitingFor = 0;
        // Resources that wait for this one (one entry per dependency link).
        Vector<Resource*> m_dependents;
        // On the walk of the request being made: a link back to it closes a circle.
        bool m_onWalk = false;
    };

    struct Step {
        Resource* m_resource;
        std::size_t m_next;
    };

    static bool Claim(const SharedPtr<Resource>& resource) {
        return resource && resource->CompareExchangeState(Resource::kStateUnloaded, Resource::kStateQueued);
    }

    // A claimed resource: ready at once when it needs nothing, else walked.
    void Enter(const SharedPtr<Resource>& resource) {
        if (resource->GetDependencies().empty()) {
            m_ready.push_back(resource);
            return;
        }
        Entry& entry = m_entries[resource.get()];
        entry.m_resource = resource;
        entry.m_onWalk = true;
        m_walk.push_back(Step{resource.get(), 0});
    }

    // The dependent (which has an entry) waits for the dependency unless that has loaded.
    void Link(Resource* dependent, Resource* dependency) {
        if (dependency->GetState() == Resource::kStateLoaded)
            return;
        Entry& entry = m_entries[dependency];
        if (entry.m_onWalk) {
            UtfString message = UtfString::Format(
                "ERROR: resources `%s` and `%s` depend on each other; `%s` loads without waiting for `%s`",
                dependent->GetName().c_str(), dependency->GetName().c_str(), dependent->GetName().c_str(),
                dependency->GetName().c_str());
            Log(message.c_str(), "vuz/vant/resource/ResourceLoadQueue");
            return;
        }
        entry.m_dependents.push_back(dependent);
        ++m_entries[dependent].m_waitingFor;
    }

    UnorderedMap<Resource*, Entry> m_entries;
    Deque<SharedPtr<Resource>> m_ready;
    // Depth first without recursion (dependency chains may be long); kept for its storage.
    Vector<Step> m_walk;
    std::size_t m_claimed = 0;
};

ResourceLoadQueue::ResourceLoadQueue() : m_graph(std::make_unique<Graph>()) {}

ResourceLoadQueue::~ResourceLoadQueue() = default;

std::size_t ResourceLoadQueue::Request(const SharedPtr<Resource>& resource) {
    Graph& graph = *m_graph;
    if (!Graph::Claim(resource))
        return 0;
    ++graph.m_claimed;
    std::size_t claimed = 1;
    graph.Enter(resource);
    while (!graph.m_walk.empty()) {
        Resource* current = graph.m_walk.back().m_resource;
        const Vector<SharedPtr<Resource>>& dependencies = current->GetDependencies();
        if (graph.m_walk.back().m_next < dependencies.size()) {
            const SharedPtr<Resource>& dependency = dependencies[graph.m_walk.back().m_next++];
            if (Graph::Claim(dependency)) {
                ++claimed;
                ++graph.m_claimed;
                graph.Enter(dependency);
                // A dependency that needed nothing is ready already: link now. Walked ones link
                // when their walk ends.
                if (dependency->GetDependencies().empty())
                    graph.Link(current, dependency.get());
            } else if (dependency) {
                graph.Link(current, dependency.get());
            }
            continue;
        }
        graph.m_walk.pop_back();
        Graph::Entry& entry = graph.m_entries[current];
        entry.m_onWalk = false;
        if (entry.m_waitingFor == 0)
            graph.m_ready.push_back(entry.m_resource);
        if (!graph.m_walk.empty())
            graph.Link(graph.m_walk.back().m_resource, current);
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

std::size_t ResourceLoadQueue::GetReadyCount() const { return m_graph->m_ready.size(); }

void ResourceLoadQueue::Complete(Resource* resource) {
    Graph& graph = *m_graph;
    resource->ExchangeState(Resource::kStateLoaded);
    --graph.m_claimed;
    if (graph.m_entries.empty())
        return;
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

std::size_t ResourceLoadQueue::GetCount() const { return m_graph->m_claimed; }

} // namespace Vant
