#include "marrowlance/entity/gameplay/PhysicsShapeGroups.h"

namespace Marrowlance {

std::uint8_t GetCollisionGroup(const PhysicsShapeSet& object) {
    if (object.GetShapeCount() == 0)
        return 0;
    return static_cast<std::uint8_t>(object.GetFilterWord(0, 0) & 0xFFu);
}

void EnablePhysicsShapesOfGroup(const std::uint8_t& group, std::span<PhysicsShapeSet* const> objects) {
    for (PhysicsShapeSet* object : objects) {
        if (!object || GetCollisionGroup(*object) != group)
            continue;
        for (std::size_t shape = 0; shape < object->GetShapeCount(); ++shape) {
            std::uint8_t flags = object->GetShapeFlags(shape) | PhysicsShapeSet::kSceneQueryShape;
            if (!(flags & PhysicsShapeSet::kTriggerShape))
                flags |= PhysicsShapeSet::kSimulationShape;
            object->SetShapeFlags(shape, flags);
        }
    }
}

void DisablePhysicsShapesOfGroup(const std::uint8_t& group, std::span<PhysicsShapeSet* const> objects) {
    for (PhysicsShapeSet* object : objects) {
        if (!object || GetCollisionGroup(*object) != group)
            continue;
        for (std::size_t shape = 0; shape < object->GetShapeCount(); ++shape) {
            const auto cleared =
                static_cast<std::uint8_t>(object->GetShapeFlags(shape) &
                                          ~(PhysicsShapeSet::kSceneQueryShape | PhysicsShapeSet::kSimulationShape));
            object->SetShapeFlags(shape, cleared);
        }
    }
}

} // namespace Marrowlance
