#include "engine/vant/entity/GroupSystem.h"

#include <utility>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

GroupSystem::GroupSystem() {
    m_readMask = ComponentMask();
    m_writeMask = ComponentMask();
}

const char* GroupSystem::GetTypeName() const { return "GroupSystem"; }

TypeHash GroupSystem::GetTypeHash() const { return MakeTypeHash("GroupSystem"); }

void GroupSystem::ScheduleTasks(WorldExecutor& executor, Vector<System*> dependencies) {
    System::ScheduleTasks(executor, dependencies);
    const int count = GetSubTaskCount();
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            m_subSystems[0]->ScheduleTasks(executor, dependencies);
        } else {
            Vector<System*> previous;
            previous.push_back(m_subSystems[static_cast<std::size_t>(i) - 1].get());
            m_subSystems[static_cast<std::size_t>(i)]->ScheduleTasks(executor, std::move(previous));
        }
    }
}

int GroupSystem::GetSubTaskCount() const { return static_cast<int>(m_subSystems.size()); }

void GroupSystem::Update(float, SystemExecutionContext&) {}

void GroupSystem::Start() {
    if (!m_started) {
        OnStart();
        for (const UniquePtr<System>& sub : m_subSystems)
            sub->Start();
    }
    m_started = true;
}

System* GroupSystem::AddSubSystem(UniquePtr<System> system) {
    SetParentOf(*system, this);
    return AdoptSubSystem(std::move(system));
}

void RegisterGroupSystemType(TypeRegistry& registry) { registry.GetType<GroupSystem>()->AddBase<System>(); }

namespace GroupSystemRegistration {
VANT_QUEUE_TYPE_REGISTRATION(GroupSystem, &RegisterGroupSystemType);
} // namespace GroupSystemRegistration

} // namespace Vant
