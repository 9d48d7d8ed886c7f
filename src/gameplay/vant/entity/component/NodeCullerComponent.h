#pragma once

#include <cstdint>

#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/script/Timer.h"

namespace Vant {

// Takes the ground-graph nodes under an object out of the units' paths while the object exists.
// Only the timer between two culling passes is reflected; the rest is rebuilt at run time.
struct NodeCullerComponent {
    // Slots of `nodes`: one per graph node a culler can claim.
    static constexpr std::uint32_t kMaxNodes = 900;

    // Every node slot free (-1, all bits set).
    NodeCullerComponent();
    NodeCullerComponent(const NodeCullerComponent& other);
    NodeCullerComponent(NodeCullerComponent&& other);
    NodeCullerComponent& operator=(const NodeCullerComponent& other);
    ~NodeCullerComponent();

    Vector<std::int32_t> nodes;
    UnorderedSet<std::uint32_t> node_mapper;
    std::uint32_t cost_type = 0;
    std::int32_t nav_mesh_cull_type = 0;
    float multiplayer = 1.0f;
    float flow_field_size = 1.2f;
    std::uint32_t current_node_index = 0;
    std::uint16_t size = 0;
    bool manual = false;
    bool is_multi_dimension = false;
    Timer timer{0.0f, 0.1f};
};

} // namespace Vant
