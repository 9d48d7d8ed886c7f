#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/ResourceRequest.h"

namespace Vant {

// The file requests waiting for the resource workers, in lanes of one plugin and one extension.
// A request is handed out only when no request of an extension that its own depends on is queued
// or running, and, for a plugin that does not parse concurrently, when none of the plugin's is
// running; of those, the oldest goes first. Not locked: the manager guards it.
class ResourceRequestQueue {
public:
    ResourceRequestQueue();
    ~ResourceRequestQueue();
    ResourceRequestQueue(const ResourceRequestQueue&) = delete;
    ResourceRequestQueue& operator=(const ResourceRequestQueue&) = delete;

    // The dependencies are the extension hashes whose requests go first.
    void Push(ResourceRequestKind kind, ResourcePlugin* plugin, UtfStringView path, std::uint32_t extension,
              const Vector<std::uint32_t>& dependencies, bool concurrent);
    // The next request that may run, marked running; false when none may run now.
    bool Take(ResourceRequest& request);
    // The request that Take handed out has been served.
    void Finish(const ResourceRequest& request);

    std::size_t GetQueuedCount() const { return m_queued; }
    std::size_t GetRunningCount() const { return m_running; }

private:
    struct Lanes;

    std::unique_ptr<Lanes> m_lanes;
    std::uint64_t m_sequence = 0;
    std::size_t m_queued = 0;
    std::size_t m_running = 0;
    bool m_cycleReported = false;
};

} // namespace Vant
