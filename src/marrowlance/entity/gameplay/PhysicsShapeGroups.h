#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Marrowlance {

// What the set-up needs of a physics object: its shapes, each with its flags and the words of its
// collision filter. The physics layer implements it over its own objects.
class PhysicsShapeSet {
public:
    // Shape flags, as the physics layer keeps them.
    static constexpr std::uint8_t kSimulationShape = 1;
    static constexpr std::uint8_t kSceneQueryShape = 2;
    static constexpr std::uint8_t kTriggerShape = 4;

    virtual ~PhysicsShapeSet() = default;
    virtual std::size_t GetShapeCount() const = 0;
    virtual std::uint8_t GetShapeFlags(std::size_t shape) const = 0;
    virtual void SetShapeFlags(std::size_t shape, std::uint8_t flags) = 0;
    // Word 0 to 3 of the shape's filter data.
    virtual std::uint32_t GetFilterWord(std::size_t shape, std::size_t word) const = 0;
};

// The collision group of an object: the low byte of filter word 0 of its first shape; 0 without
// shapes.
std::uint8_t GetCollisionGroup(const PhysicsShapeSet& object);

// Per-chunk callbacks of the world set-up's walk over the physics objects. Objects of the group
// get scene queries back, and simulation unless the shape is a trigger; disabling takes both from
// every shape of the group, triggers included. Other groups and null entries are left alone.
void EnablePhysicsShapesOfGroup(const std::uint8_t& group, std::span<PhysicsShapeSet* const> objects);
void DisablePhysicsShapesOfGroup(const std::uint8_t& group, std::span<PhysicsShapeSet* const> objects);

} // namespace Marrowlance
