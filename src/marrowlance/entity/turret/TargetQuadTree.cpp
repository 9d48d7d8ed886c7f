#include "marrowlance/entity/turret/TargetQuadTree.h"

#include <algorithm>
#include <cmath>

#include "engine/vant/spatial/QueryShapes.h"
#include "vuz/vant/math/Aabb.h"

namespace Marrowlance {

namespace {

constexpr std::int32_t kTargetTreeStartBlocks = 8;

// A coordinate that is not a number lies in no box.
bool TargetTreeHolds(const TargetQuadTreeNode& node, const float point[3]) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::fabs(point[axis] - node.centre[axis]) <= node.halfExtents[axis]))
            return false;
    return true;
}

float TargetTreeCentreDistance2(const TargetQuadTreeNode& node, const float point[3]) {
    float d2 = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = node.centre[axis] - point[axis];
        d2 += d * d;
    }
    return d2;
}

} // namespace

TargetQuadTree::TargetQuadTree(const Vant::Math::Aabb& box, int depth) {
    const int levels = std::max(depth, 1);
    m_levels.resize(static_cast<std::size_t>(levels));
    std::size_t count = 1;
    for (int level = 0; level < levels; ++level, count *= 4)
        m_levels[level].resize(count);
    TargetQuadTreeNode& root = m_levels[0][0];
    root.centre[0] = box.center.x;
    root.centre[1] = box.center.y;
    root.centre[2] = box.center.z;
    root.halfExtents[0] = box.halfExtents.x;
    root.halfExtents[1] = box.halfExtents.y;
    root.halfExtents[2] = box.halfExtents.z;
    for (int level = 0; level + 1 < levels; ++level) {
        Vant::Vector<TargetQuadTreeNode>& parents = m_levels[level];
        Vant::Vector<TargetQuadTreeNode>& children = m_levels[level + 1];
        for (std::size_t i = 0; i < parents.size(); ++i) {
            TargetQuadTreeNode& parent = parents[i];
            parent.children = &children[4 * i];
            const float ex = parent.halfExtents[0] / 2, ey = parent.halfExtents[1], ez = parent.halfExtents[2] / 2;
            const float dx[4] = {-ex, -ex, ex, ex};
            const float dz[4] = {-ez, ez, ez, -ez};
            for (int c = 0; c < 4; ++c) {
                TargetQuadTreeNode& child = children[4 * i + c];
                child.parent = &parent;
                child.centre[0] = parent.centre[0] + dx[c];
                child.centre[1] = parent.centre[1];
                child.centre[2] = parent.centre[2] + dz[c];
                child.halfExtents[0] = ex;
                child.halfExtents[1] = ey;
                child.halfExtents[2] = ez;
            }
        }
    }
    std::size_t nodes = 0;
    for (const auto& level : m_levels)
        nodes += level.size();
    m_arrays.resize(nodes);
    std::size_t index = 0;
    for (auto& level : m_levels)
        for (TargetQuadTreeNode& node : level) {
            node.capacity = 0;
            Grow(index++, kTargetTreeStartBlocks);
        }
}

TargetQuadTree::~TargetQuadTree() = default;

void TargetQuadTree::Grow(std::size_t index, std::int32_t blocks) {
    std::size_t at = index;
    std::size_t level = 0;
    while (at >= m_levels[level].size())
        at -= m_levels[level++].size();
    TargetQuadTreeNode& node = m_levels[level][at];
    Arrays& a = m_arrays[index];
    const auto n = static_cast<std::size_t>(blocks);
    a.positions.resize(n * 12, 0.0f);
    a.entities.resize(n * 4, Vant::Entity());
    a.typeMasks.resize(n * 4, 0u);
    a.teamMasks.resize(n * 4, 0u);
    a.stealthFlags.resize((n + 1) / 2, 0u);
    node.capacity = blocks;
    node.positions = a.positions.data();
    node.entities = a.entities.data();
    node.typeMasks = a.typeMasks.data();
    node.teamMasks = a.teamMasks.data();
    node.stealthFlags = a.stealthFlags.data();
}

void TargetQuadTree::Clear() {
    for (auto& level : m_levels)
        for (TargetQuadTreeNode& node : level) {
            node.itemCount = 0;
            node.teamUnion = 0;
            node.typeUnion = 0;
        }
}

bool TargetQuadTree::Insert(const Vant::Math::Vector3& position, Vant::Entity entity, std::uint32_t typeMask,
                            std::uint32_t teamMask, bool stealth) {
    const float point[3] = {position.x, position.y, position.z};
    const TargetQuadTreeNode* found = FindLeafContaining(GetRoot(), point);
    if (!found)
        return false;
    const std::size_t level = m_levels.size() - 1;
    std::size_t index = static_cast<std::size_t>(found - m_levels[level].data());
    for (std::size_t l = 0; l < level; ++l)
        index += m_levels[l].size();
    TargetQuadTreeNode& node = m_levels[level][static_cast<std::size_t>(found - m_levels[level].data())];
    std::int32_t capacity = node.capacity;
    while (static_cast<std::int64_t>(capacity) * 4 < static_cast<std::int64_t>(node.itemCount) + 1)
        capacity = (capacity * 3 + 1) / 2;
    if (capacity != node.capacity)
        Grow(index, capacity);
    Arrays& a = m_arrays[index];
    const std::int32_t i = node.itemCount;
    const std::int32_t block = i / 4, slot = i % 4;
    float* p = a.positions.data() + block * 12;
    p[slot] = position.x;
    p[4 + slot] = position.y;
    p[8 + slot] = position.z;
    a.entities[i] = entity;
    a.typeMasks[i] = typeMask;
    a.teamMasks[i] = teamMask;
    const auto bit = static_cast<std::uint8_t>(1u << ((block % 2) * 4 + slot));
    std::uint8_t& flags = a.stealthFlags[block / 2];
    flags = stealth ? static_cast<std::uint8_t>(flags | bit) : static_cast<std::uint8_t>(flags & ~bit);
    node.teamUnion |= teamMask;
    node.typeUnion |= typeMask;
    node.itemCount = i + 1;
    return true;
}

void TargetQuadTree::ClearBlockTails() {
    std::size_t index = 0;
    for (auto& level : m_levels)
        for (TargetQuadTreeNode& node : level) {
            Arrays& a = m_arrays[index++];
            const std::int32_t end = (node.itemCount + 3) / 4 * 4;
            for (std::int32_t i = node.itemCount; i < end; ++i) {
                a.entities[i] = Vant::Entity();
                a.typeMasks[i] = 0;
                a.teamMasks[i] = 0;
            }
        }
}

const TargetQuadTreeNode* TargetQuadTree::FindLeafContaining(const TargetQuadTreeNode& node, const float point[3]) {
    if (!TargetTreeHolds(node, point))
        return nullptr;
    if (!node.children)
        return &node;
    for (int c = 0; c < 4; ++c)
        if (const TargetQuadTreeNode* leaf = FindLeafContaining(node.children[c], point))
            return leaf;
    return nullptr;
}

void TargetQuadTree::CollectLeavesInSphere(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere,
                                           Vant::Vector<const TargetQuadTreeNode*>& out) {
    if (!(TargetNodeBoxDistance2(node, sphere) < sphere.radius * sphere.radius))
        return;
    if (!node.children) {
        out.push_back(&node);
        return;
    }
    for (int c = 0; c < 4; ++c)
        CollectLeavesInSphere(node.children[c], sphere, out);
}

void TargetQuadTree::CollectAllLeaves(const TargetQuadTreeNode& node, Vant::Vector<const TargetQuadTreeNode*>& out) {
    if (!node.children) {
        out.push_back(&node);
        return;
    }
    for (int c = 0; c < 4; ++c)
        CollectAllLeaves(node.children[c], out);
}

void TargetQuadTree::SortLeavesByDistance(Vant::Vector<const TargetQuadTreeNode*>& leaves, const float point[3]) {
    std::sort(leaves.begin(), leaves.end(), [point](const TargetQuadTreeNode* a, const TargetQuadTreeNode* b) {
        return TargetTreeCentreDistance2(*a, point) < TargetTreeCentreDistance2(*b, point);
    });
}

bool TargetQuadTree::IsStealth(const TargetQuadTreeNode& node, std::int32_t index) {
    if (index < 0 || index >= node.itemCount || !node.stealthFlags)
        return false;
    const std::int32_t block = index / 4, slot = index % 4;
    return (node.stealthFlags[block / 2] >> ((block % 2) * 4 + slot)) & 1u;
}

} // namespace Marrowlance
