#pragma once

#include <bitset>
#include <cstddef>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

class AffectorLambda;
class TypeRegistry;
class World;

// One affector of an entity: its own copy of a behaviour, the object that added it and eight flag
// bits. Bit 0 asks the component to drop the affector once its behaviour has finished. Copies
// clone the behaviour by its dynamic class; there is no default construction.
class Affector {
public:
    // Flag bit 0: remove once finished.
    static constexpr std::size_t kRemoveWhenFinished = 0;

    Affector(void* owner, const AffectorLambda& behaviour);
    Affector(const Affector& other);
    Affector(Affector&& other) noexcept;
    Affector& operator=(const Affector& other);
    Affector& operator=(Affector&& other) noexcept;
    virtual ~Affector();

    // Nothing happens for an affector whose behaviour could not be copied.
    void Update(World* world, Entity e, float dt);
    // An affector without a behaviour counts as finished.
    bool IsFinished() const;
    // A new copy of the behaviour; empty when there is none or its class has no record.
    UniquePtr<AffectorLambda> CloneLambda() const;
    // Bits 0 to 7; any other bit throws std::out_of_range "invalid bitset position" and changes nothing.
    void SetFlag(std::size_t bit, bool on);
    bool GetFlag(std::size_t bit) const;

    void* GetOwner() const { return m_owner; }
    AffectorLambda* GetLambda() const { return lambda.get(); }

    UniquePtr<AffectorLambda> lambda;

private:
    void* m_owner = nullptr;
    std::bitset<8> m_flags;
};

// A copy of the behaviour made through the reflected record of its dynamic class and allocated
// from the engine allocator; empty (and logged) when the class has no usable record.
UniquePtr<AffectorLambda> CloneAffectorLambda(const AffectorLambda& behaviour);

// Files "AffectorLambda" and "Affector". Queued at static initialisation.
void RegisterAffectorTypes(TypeRegistry& registry);

} // namespace Vant
