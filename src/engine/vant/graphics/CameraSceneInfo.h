#pragma once

#include <cstdint>

#include "GloamMain/Camera.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class FrameNodeList;

// A shadow camera of a scene camera, known across frames by its shadow identifier.
struct ShadowCamera {
    Gloam::Camera camera;
    std::int32_t shadowId = 0;
};

// What a graphics frame gathers for one camera: the render camera and its shadow cameras, and the
// flag its camera component passed on.
class CameraSceneInfo {
public:
    CameraSceneInfo(const UtfString& name, std::int32_t cameraId, bool flag) : camera(name, cameraId), flag(flag) {}

    Vector<ShadowCamera>& GetShadowCameras() { return shadowCameras; }
    const Vector<ShadowCamera>& GetShadowCameras() const { return shadowCameras; }

    Gloam::Camera camera;
    Vector<ShadowCamera> shadowCameras;
    bool flag;
};

// Sorts the camera's visible-node records by kind, then key, and rebuilds its per-kind lists.
void SortAndGroupVisibleNodes(Gloam::Camera& camera);
// Points the per-kind lists at the camera's own records (a copied camera's lists still point at its
// source's) and resolves each record against the node list's group of its kind: the node with the
// record's key, or null when the frame has none.
void UpdateVisibleNodeReferences(Gloam::Camera& camera, FrameNodeList& nodes);

} // namespace Vant
