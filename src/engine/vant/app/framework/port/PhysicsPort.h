#pragma once

namespace Vant {

struct PhysicsTables;

// Receives the physics tables that the framework reads at start-up, to make the process-wide
// physics object from. Until the physics subsystem lands, the base only logs how much it got.
class PhysicsPort {
public:
    PhysicsPort() = default;
    PhysicsPort(const PhysicsPort&) = delete;
    PhysicsPort& operator=(const PhysicsPort&) = delete;
    virtual ~PhysicsPort();

    virtual void CreatePhysics(const PhysicsTables& tables);
};

} // namespace Vant
