#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {
class World;
namespace Math {
struct Sphere;
} // namespace Math
} // namespace Vant

namespace Marrowlance {

// One node of the target quadtree: a box, four children stored one after another (none for a leaf)
// and, in a leaf, the items in blocks of four. Empty slots of the last block hold the invalid entity
// and team mask 0, so a search may test whole blocks. The node does not own its arrays.
struct TargetQuadTreeNode {
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float halfExtents[3] = {-1.0f, -1.0f, -1.0f};
    const TargetQuadTreeNode* parent = nullptr;
    const TargetQuadTreeNode* children = nullptr;
    const float* positions = nullptr; // per block: 4 x, then 4 y, then 4 z
    const Vant::Entity* entities = nullptr;
    const std::uint32_t* typeMasks = nullptr;
    const std::uint32_t* teamMasks = nullptr;
    const std::uint8_t* stealthFlags = nullptr;
    std::uint64_t firstBlockIndex = 0;
    std::uint32_t teamUnion = 0;
    std::uint64_t typeUnion = 0;
    std::int32_t capacity = 8;
    std::int32_t itemCount = 0;
};

// The squared distance from the sphere's centre to the node's box (0 inside it).
float TargetNodeBoxDistance2(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere);

// Appends, node by node from the given one and in leaf order, every item whose team bits share a
// bit with the mask and that lies strictly inside the sphere. Nodes whose box does not come closer
// to the centre than the radius are passed over. The list is not cleared. Four items per test.
void QueryQuadTreeSphere(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                         Vant::Vector<Vant::Entity>& results);
// The same, one item at a time: the reference the four-wide form must equal.
void QueryQuadTreeSphereScalar(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                               Vant::Vector<Vant::Entity>& results);

// The bit of the world's "player" team; 0 when the world knows no such team, so a search with it
// finds nothing.
std::uint32_t GetPlayerTeamBit(Vant::World& world);

// The navigation movement's find-in-sphere: the four-wide search from the root with the mask fixed
// when the finder was made. A null root finds nothing.
class TargetSphereFinder {
public:
    TargetSphereFinder(const TargetQuadTreeNode* root, std::uint32_t teamMask) : m_root(root), m_teamMask(teamMask) {}
    void operator()(Vant::Vector<Vant::Entity>& results, const Vant::Math::Sphere& sphere) const;

private:
    const TargetQuadTreeNode* m_root;
    std::uint32_t m_teamMask;
};

} // namespace Marrowlance
