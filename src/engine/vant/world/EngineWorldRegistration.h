#pragma once

#include <cstdint>
#include <span>

#include "vuz/vant/math/Aabb.h"

namespace Vant {

class GuiContext;
class System;
class World;
template <class T> class SharedPtr;

// What the physics system copies at construction: the world's box and a scale factor, the rest
// zero.
struct PhysicsSceneSettings {
    Math::Aabb worldBounds;
    float scale = 1.0f;
};

// Gives the world its own team manager, a manager for every engine component type it lacks, and
// the engine systems in their fixed order (each initialised as it is added). Run again on the same
// world it adds nothing: managers are made only when missing, and systems whose names are taken
// are refused and freed.
void RegisterEngineComponentsAndSystems(World& world, const Math::Aabb& worldBounds,
                                        const PhysicsSceneSettings& physicsSettings, GuiContext* guiContext,
                                        std::uint64_t seed);

// The registration's arguments, as the rows of its tables see them.
struct EngineWorldArgs {
    World& world;
    const Math::Aabb& worldBounds;
    const PhysicsSceneSettings& physicsSettings;
    GuiContext* guiContext;
    std::uint64_t seed;
};

// The systems made so far, by class name; null for one not made.
class EngineSystemsMade {
public:
    virtual System* Find(const char* system) const = 0;

protected:
    ~EngineSystemsMade() = default;
};

// Component type and how its manager is made when the world lacks one.
struct EngineManagerRow {
    const char* component;
    void (*create)(const EngineWorldArgs& args);
};

// A system class and how it is made; systems are made in this table's order.
struct EngineFactoryRow {
    const char* system;
    SharedPtr<System> (*make)(const EngineWorldArgs& args, const EngineSystemsMade& made);
};

// A system class and the name it is added under; systems are added, and so initialised, in this
// table's order.
struct EngineSystemRow {
    const char* system;
    const char* name;
};

std::span<const EngineManagerRow> GetEngineManagerTable();
std::span<const EngineFactoryRow> GetEngineFactoryTable();
std::span<const EngineSystemRow> GetEngineSystemTable();

} // namespace Vant
