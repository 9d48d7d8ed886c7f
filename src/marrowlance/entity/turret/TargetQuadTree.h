#pragma once

#include <cstdint>

#include "marrowlance/entity/turret/TargetQuadTreeSphere.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant::Math {
struct Aabb;
struct Vector3;
} // namespace Vant::Math

namespace Marrowlance {

// The index of targetable entities: a complete quadtree over the map's box, stored level by level
// (the children of node i of a level are nodes 4i to 4i+3 of the next one). Children split their
// parent in x and z and keep its y. Only leaves hold items. The tree owns the item arrays of its
// nodes and keeps them from one rebuild to the next, growing them by half again when full.
class TargetQuadTree {
public:
    // One level (the root alone) at least; an empty box takes no item.
    TargetQuadTree(const Vant::Math::Aabb& box, int depth);
    ~TargetQuadTree();
    TargetQuadTree(const TargetQuadTree&) = delete;
    TargetQuadTree& operator=(const TargetQuadTree&) = delete;

    const TargetQuadTreeNode& GetRoot() const { return m_levels[0][0]; }
    const Vant::Vector<Vant::Vector<TargetQuadTreeNode>>& GetLevels() const { return m_levels; }

    // Every node empty, unions 0; the arrays keep their room.
    void Clear();
    // Into the leaf that holds the point (the first in child order on a shared boundary); false,
    // and nothing stored, when the point lies outside the tree's box.
    bool Insert(const Vant::Math::Vector3& position, Vant::Entity entity, std::uint32_t typeMask,
                std::uint32_t teamMask, bool stealth);
    // After the inserts of a rebuild: the empty slots of each last block hold the invalid entity
    // and masks 0, so searches may test whole blocks.
    void ClearBlockTails();

    // Null when the point lies outside the node's box; the node when it is a leaf; else the first
    // child, in child order, that holds it.
    static const TargetQuadTreeNode* FindLeafContaining(const TargetQuadTreeNode& node, const float point[3]);
    // Depth first in child order: the leaves whose box comes strictly closer to the centre than the
    // radius. A node that fails is not descended.
    static void CollectLeavesInSphere(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere,
                                      Vant::Vector<const TargetQuadTreeNode*>& out);
    static void CollectAllLeaves(const TargetQuadTreeNode& node, Vant::Vector<const TargetQuadTreeNode*>& out);
    // Nearest leaf centre first.
    static void SortLeavesByDistance(Vant::Vector<const TargetQuadTreeNode*>& leaves, const float point[3]);

    // Whether slot `index` of the node holds a stealthy entity.
    static bool IsStealth(const TargetQuadTreeNode& node, std::int32_t index);

private:
    // Whole blocks: 12 floats (4 x, 4 y, 4 z), 4 handles, 4 type and 4 team masks, half a byte of
    // stealth bits per block.
    struct Arrays {
        Vant::Vector<float> positions;
        Vant::Vector<Vant::Entity> entities;
        Vant::Vector<std::uint32_t> typeMasks;
        Vant::Vector<std::uint32_t> teamMasks;
        Vant::Vector<std::uint8_t> stealthFlags;
    };

    void Grow(std::size_t node, std::int32_t blocks);

    Vant::Vector<Vant::Vector<TargetQuadTreeNode>> m_levels;
    // The item arrays of every node, levels one after another.
    Vant::Vector<Arrays> m_arrays;
};

} // namespace Marrowlance
