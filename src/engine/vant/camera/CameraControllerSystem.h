#pragma once

#include "engine/vant/entity/System.h"
#include "vuz/vant/math/Aabb.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

namespace Math {
struct Quaternion;
struct Vector3;
} // namespace Math

class ActionMapperStack;
class FreeLookCameraActionMapper;
class TypeRegistry;
struct CameraComponent;
struct FollowCameraControllerComponent;
struct FreeLookCameraControllerComponent;

// Moves camera entities once per logic step: free-look cameras from the free-look mapper's axes,
// follow cameras relative to their target (by the same mapper, or at a fixed distance and direction,
// optionally kept so that the ground they see stays inside a box), then fits the far clip of every
// active perspective camera to the farthest ground point seen at the screen corners. It keeps the
// default access (every component), so it runs alone.
class CameraControllerSystem : public System {
public:
    // The box of the playable world; its bottom is the ground the far clip is fitted to.
    explicit CameraControllerSystem(const Math::Aabb& worldBox);
    ~CameraControllerSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Free-look pass, follow pass, far clip pass.
    void Update(float dt) override;

    void FreeLook(Entity e, FreeLookCameraControllerComponent& controller);
    void Follow(Entity e, FollowCameraControllerComponent& controller);
    void FitFarClip(CameraComponent& camera) const;
    // Keeps the camera's footprint on the level y = target.y inside the box in x and z.
    void ClampToBox(Entity e, const Math::Vector3& target, const Math::Aabb& box);
    // Mode 2 yaws about the world's up axis and pitches about the camera's own Z; any other mode
    // turns both about the camera's own axes.
    static Math::Quaternion Rotate(int mode, const Math::Quaternion& q, float yaw, float pitch);

    const Math::Aabb& GetWorldBox() const { return m_worldBox; }

    // What the controller reads of the free-look mapper.
    struct Input {
        float forwardBackward = 0.0f;
        float strafeLeftRight = 0.0f;
        float upDown = 0.0f;
        float leftRight = 0.0f;
        float distance = 0.0f;
        float pan[2] = {0.0f, 0.0f};
    };
    // False when the entity has no ActionComponent or no free-look mapper on its stack.
    bool ReadInput(Entity e, Input& input);

private:
    Math::Aabb m_worldBox;
    float m_dt = 0.0f;
};

// The first mapper on the stack, in the stack's order, that is a FreeLookCameraActionMapper; null
// when there is none.
const FreeLookCameraActionMapper* FindFreeLookCameraActionMapper(const ActionMapperStack& stack);

// Files "CameraControllerSystem". Queued at static initialisation.
void RegisterCameraControllerSystemType(TypeRegistry& registry);

} // namespace Vant
