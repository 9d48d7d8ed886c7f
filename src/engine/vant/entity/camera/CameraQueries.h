#pragma once

#include <utility>

#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/math/Plane.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

namespace Math {
struct Vector3;
} // namespace Math

class World;
struct CameraComponent;

// The culling frustums of a world's active world cameras (active, index 0), in visiting order.
class CameraFrustums {
public:
    void Add(const Math::Frustum& frustum) { m_frustums.push_back(frustum); }
    std::size_t GetCount() const { return m_frustums.size(); }
    const Math::Frustum& operator[](std::size_t i) const { return m_frustums[i]; }

    // True when some frustum has the centre at most `radius` outside each of its six planes; false
    // without frustums.
    bool IsSphereVisible(const Math::Vector3& centre, float radius) const;

private:
    SmallVector<Math::Frustum, 1> m_frustums;
};

// The active world camera visited last (the first stored in its chunk), or (null, invalid).
std::pair<const CameraComponent*, Entity> GetActiveCamera(World& world);
// The same, the camera columns of every visited chunk recorded as written.
std::pair<CameraComponent*, Entity> GetActiveCameraForWrite(World& world);
// A camera whose frustum was never computed (six zero planes) is left out: it would see everything.
CameraFrustums CollectActiveCameraFrustums(World& world);
bool IsSphereVisibleByActiveCameras(World& world, const Math::Vector3& centre, float radius);

} // namespace Vant
