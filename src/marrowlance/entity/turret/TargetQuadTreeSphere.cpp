#include "marrowlance/entity/turret/TargetQuadTreeSphere.h"

#include <xmmintrin.h>

#include <algorithm>

#include "engine/vant/entity/team/WorldTeams.h"
#include "engine/vant/spatial/QueryShapes.h"

namespace Marrowlance {

namespace {

// Strict: a box that only touches the sphere holds nothing strictly inside it.
bool TargetNodeMeetsSphere(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere) {
    return TargetNodeBoxDistance2(node, sphere) < sphere.radius * sphere.radius;
}

std::int32_t TargetLeafBlocks(const TargetQuadTreeNode& node) { return (std::max(node.itemCount, 0) + 3) / 4; }

void TargetLeafScalar(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                      Vant::Vector<Vant::Entity>& results) {
    const float r2 = sphere.radius * sphere.radius;
    for (std::int32_t i = 0; i < node.itemCount; ++i) {
        if ((node.teamMasks[i] & teamMask) == 0)
            continue;
        const float* block = node.positions + (i / 4) * 12;
        const int slot = i % 4;
        const float dx = block[slot] - sphere.center.x;
        const float dy = block[4 + slot] - sphere.center.y;
        const float dz = block[8 + slot] - sphere.center.z;
        if (dx * dx + dy * dy + dz * dz < r2)
            results.push_back(node.entities[i]);
    }
}

void TargetLeafWide(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                    Vant::Vector<Vant::Entity>& results) {
    const __m128 cx = _mm_set1_ps(sphere.center.x);
    const __m128 cy = _mm_set1_ps(sphere.center.y);
    const __m128 cz = _mm_set1_ps(sphere.center.z);
    const __m128 r2 = _mm_set1_ps(sphere.radius * sphere.radius);
    const __m128i mask = _mm_set1_epi32(static_cast<int>(teamMask));
    const __m128i zero = _mm_setzero_si128();
    const std::int32_t blocks = TargetLeafBlocks(node);
    for (std::int32_t b = 0; b < blocks; ++b) {
        const float* p = node.positions + b * 12;
        const __m128 dx = _mm_sub_ps(_mm_loadu_ps(p), cx);
        const __m128 dy = _mm_sub_ps(_mm_loadu_ps(p + 4), cy);
        const __m128 dz = _mm_sub_ps(_mm_loadu_ps(p + 8), cz);
        // Summed in the scalar form's order so that both round alike.
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128i teams = _mm_loadu_si128(reinterpret_cast<const __m128i*>(node.teamMasks + b * 4));
        const __m128i noShared = _mm_cmpeq_epi32(_mm_and_si128(teams, mask), zero);
        unsigned hits =
            static_cast<unsigned>(_mm_movemask_ps(_mm_andnot_ps(_mm_castsi128_ps(noShared), _mm_cmplt_ps(d2, r2))));
        for (int slot = 0; hits != 0; ++slot, hits >>= 1)
            if (hits & 1u)
                results.push_back(node.entities[b * 4 + slot]);
    }
}

template <bool Wide>
void TargetQueryNode(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                     Vant::Vector<Vant::Entity>& results) {
    if (!TargetNodeMeetsSphere(node, sphere))
        return;
    if (node.children) {
        for (int i = 0; i < 4; ++i)
            TargetQueryNode<Wide>(node.children[i], sphere, teamMask, results);
        return;
    }
    if (Wide)
        TargetLeafWide(node, sphere, teamMask, results);
    else
        TargetLeafScalar(node, sphere, teamMask, results);
}

} // namespace

float TargetNodeBoxDistance2(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere) {
    const float c[3] = {sphere.center.x, sphere.center.y, sphere.center.z};
    float d2 = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = node.centre[axis] - node.halfExtents[axis];
        const float hi = node.centre[axis] + node.halfExtents[axis];
        const float d = std::min(hi, std::max(lo, c[axis])) - c[axis];
        d2 += d * d;
    }
    return d2;
}

void QueryQuadTreeSphere(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                         Vant::Vector<Vant::Entity>& results) {
    TargetQueryNode<true>(node, sphere, teamMask, results);
}

void QueryQuadTreeSphereScalar(const TargetQuadTreeNode& node, const Vant::Math::Sphere& sphere, std::uint32_t teamMask,
                               Vant::Vector<Vant::Entity>& results) {
    TargetQueryNode<false>(node, sphere, teamMask, results);
}

std::uint32_t GetPlayerTeamBit(Vant::World& world) {
    return static_cast<std::uint32_t>(Vant::GetTeamId(world, "player").ToMask());
}

void TargetSphereFinder::operator()(Vant::Vector<Vant::Entity>& results, const Vant::Math::Sphere& sphere) const {
    if (m_root)
        QueryQuadTreeSphere(*m_root, sphere, m_teamMask, results);
}

} // namespace Marrowlance
