#include "engine/vant/entity/EcsBase.h"

#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"

namespace Vant {

EcsBase::EcsBase() = default;
EcsBase::~EcsBase() = default;

void EcsBase::RegisterComponentManager(std::int32_t componentId, TypeHash, std::uint32_t,
                                       SharedPtr<ComponentManagerBase> manager) {
    ComponentMask registered = m_registeredMask;
    registered.Set(static_cast<std::uint32_t>(componentId));
    if (m_managers.size() <= static_cast<std::size_t>(componentId))
        m_managers.resize(static_cast<std::size_t>(componentId) + 1);
    m_managers[static_cast<std::size_t>(componentId)] = std::move(manager);
    m_registrationOrder.push_back(componentId);
    m_registeredMask = registered;
}

ComponentManagerBase* EcsBase::GetComponentManager(std::int32_t componentId) const {
    if (componentId < 0 || static_cast<std::size_t>(componentId) >= m_managers.size())
        return nullptr;
    return m_managers[static_cast<std::size_t>(componentId)].get();
}

ComponentManagerBase* EcsBase::FindComponentManager(TypeHash typeHash) const {
    for (const SharedPtr<ComponentManagerBase>& manager : m_managers)
        if (manager && manager->GetTypeHash() == typeHash)
            return manager.get();
    return nullptr;
}

} // namespace Vant
