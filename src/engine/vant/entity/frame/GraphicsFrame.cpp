#include "engine/vant/entity/frame/GraphicsFrame.h"

#include "GloamMain/SceneManager.h"
#include "engine/vant/entity/camera/CameraComponent.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

GraphicsFrame::GraphicsFrame() = default;

CameraSceneInfo* GraphicsFrame::FindCamera(const UtfString& name) {
    const std::uint32_t hash = StringHash::CalcHash(UtfStringView(name));
    for (auto& [key, info] : cameras)
        if (StringHash::CalcHash(UtfStringView(info.camera.getName())) == hash)
            return &info;
    const auto custom = customCameras.find(name);
    return custom == customCameras.end() ? nullptr : &custom->second;
}

void GraphicsFrame::SetFog(const FogParams& source) { fog = source; }

void GraphicsFrame::SetNamedInputs(const NamedInputs& inputs) {
    if (&inputs != &namedInputs)
        namedInputs = inputs;
}

void GraphicsFrame::SyncCameras(const Vector<const CameraComponent*>& components) {
    for (auto it = cameras.begin(); it != cameras.end();) {
        bool kept = false;
        for (const CameraComponent* component : components)
            if (component && component->name == it->first && component->cameraId == it->second.camera.getCameraId()) {
                kept = true;
                break;
            }
        it = kept ? std::next(it) : cameras.erase(it);
    }
    for (const CameraComponent* component : components)
        if (component && cameras.find(component->name) == cameras.end())
            cameras.emplace(component->name,
                            CameraSceneInfo(component->name, component->cameraId,
                                            (component->flags & CameraComponent::kSceneInfoFlag) != 0));
}

void GraphicsFrame::SortAndGroupViewNodes() {
    for (auto& [name, info] : cameras) {
        SortAndGroupVisibleNodes(info.camera);
        for (ShadowCamera& shadow : info.GetShadowCameras())
            SortAndGroupVisibleNodes(shadow.camera);
    }
}

void GraphicsFrame::UpdateFrameNodesReferences() {
    for (auto& [name, info] : cameras) {
        UpdateVisibleNodeReferences(info.camera, nodes);
        for (ShadowCamera& shadow : info.GetShadowCameras())
            UpdateVisibleNodeReferences(shadow.camera, nodes);
    }
}

void GraphicsFrame::ApplyFog(Gloam::SceneManager& sceneManager) const {
    const int mode = fog.density != 0.0f ? Gloam::SceneManager::kFogExponential : Gloam::SceneManager::kFogLinear;
    sceneManager.SetFogParameters(mode, Gloam::ColourValue{fog.color.x, fog.color.y, fog.color.z, fog.color.w},
                                  fog.density, fog.start, fog.end);
}

} // namespace Vant
