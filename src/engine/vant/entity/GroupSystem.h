#pragma once

#include "engine/vant/entity/System.h"

namespace Vant {

// A system whose sub-systems run one after another, the first after the group's own (empty) update;
// the group finishes after its last sub-system. It declares no access, so it conflicts with nothing.
class GroupSystem : public System {
public:
    GroupSystem();

    const char* GetTypeName() const override;
    TypeHash GetTypeHash() const override;
    // The group with `dependencies`; its first sub-system with them too, each later one after the
    // sub-system before it.
    void ScheduleTasks(WorldExecutor& executor, Vector<System*> dependencies) override;
    // One report per sub-system.
    int GetSubTaskCount() const override;
    void Update(float dt, SystemExecutionContext& context) override;
    using System::Update;
    // OnStart, then every sub-system's Start, once; the group plays back no buffer here.
    void Start() override;
    // Records the group as the child's parent, then adopts it.
    System* AddSubSystem(UniquePtr<System> system) override;
};

// Files "GroupSystem" with base "System" (no fields). Queued at static initialisation.
void RegisterGroupSystemType(TypeRegistry& registry);

} // namespace Vant
