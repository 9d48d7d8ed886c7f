#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

class TypeRegistry;

// Keeps inherited teams current: an entity with a TeamInheritanceComponent takes the team of its
// nearest ancestor that has one, through an add command when it has no TeamComponent yet, and by
// a write in later updates when its chunk changed. A chain of inheriting entities settles one level
// per update.
class TeamSystem : public System {
public:
    TeamSystem();
    ~TeamSystem() override;

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // Managers for TeamInheritanceComponent, ParentComponent and TeamComponent; reads the first two,
    // writes the third.
    void Init(World& world) override;
    void Update(float dt) override;
};

// Files "TeamSystem". Queued at static initialisation.
void RegisterTeamSystemType(TypeRegistry& registry);

} // namespace Vant
