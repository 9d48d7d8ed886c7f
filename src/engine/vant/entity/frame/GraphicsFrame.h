#pragma once

#include <cstdint>

#include "engine/vant/entity/graphics/FogParams.h"
#include "engine/vant/graphics/CameraSceneInfo.h"
#include "engine/vant/graphics/compositor/FrameNodeList.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Vector.h"

namespace boost::executors {
class generic_executor_ref;
}
namespace Gloam {
class Camera;
class SceneManager;
} // namespace Gloam

namespace Vant {

struct CameraComponent;
struct FrameInterpolationParams;

// A render object the compositor binds by name.
struct NamedRenderInput {
    UtfString name;
    SharedPtr<void> object;
};

// The picture of one logic step that the render thread draws: cameras with their scene data, custom
// cameras, fog, named render inputs and the renderable nodes grouped by kind. No lock: the frame
// ring hands a frame to one side at a time.
class GraphicsFrame {
public:
    using CameraMap = Map<UtfString, CameraSceneInfo>;
    using NamedInputs = Vector<NamedRenderInput>;

    GraphicsFrame();
    GraphicsFrame(const GraphicsFrame&) = delete;
    GraphicsFrame& operator=(const GraphicsFrame&) = delete;

    // A camera of `cameras` whose render-camera name hashes as the name does (the first in name
    // order), else the custom camera of exactly that name; null when neither.
    CameraSceneInfo* FindCamera(const UtfString& name);
    void SetFog(const FogParams& fog);
    void SetNamedInputs(const NamedInputs& inputs);
    // One entry per component: entries whose component is gone or changed identifier go, and
    // components without an entry get a fresh one.
    void SyncCameras(const Vector<const CameraComponent*>& components);
    // Every camera and shadow camera sorts and groups its visible-node records...
    void SortAndGroupViewNodes();
    // ...and resolves them against this frame's nodes.
    void UpdateFrameNodesReferences();
    void ApplyFog(Gloam::SceneManager& sceneManager) const;

    FrameNodeList& GetNodes() { return nodes; }
    const NamedInputs& GetNamedInputs() const { return namedInputs; }

    CameraMap cameras;
    CameraMap customCameras;
    NamedInputs namedInputs;
    FogParams fog;
    FrameNodeList nodes;
};

// The render frame rebuilt as the blend of two published frames (the same frame twice is allowed):
// the newer frame's cameras and inputs, blended fog and camera placement, and every renderable of
// the newer frame paired with its older state and written by its kind's handler in parallel
// batches on executor 1 of the task scheduler (or on the executor given). Render thread only; the
// two frames stay untouched during the call.
void Interpolate(GraphicsFrame& frame, const GraphicsFrame& older, const GraphicsFrame& newer,
                 const FrameInterpolationParams* params, boost::executors::generic_executor_ref* executor = nullptr);
void InterpolateCameras(GraphicsFrame::CameraMap& cameras, const GraphicsFrame::CameraMap& older,
                        const GraphicsFrame::CameraMap& newer, float alpha);
void InterpolateCamera(Gloam::Camera& target, const Gloam::Camera& a, const Gloam::Camera& b, float t);

} // namespace Vant
