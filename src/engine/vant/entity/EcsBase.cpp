#include "engine/vant/entity/EcsBase.h"

#include <atomic>
#include <new>
#include <utility>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/SingletonSet.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

EcsBase::EcsBase() : m_singletons(MakeUnique<EcsSingletons>(GetAllocatorCore())) {
    if (!m_singletons)
        throw std::bad_alloc();
}

EcsBase::~EcsBase() = default;

void EcsBase::CopyRegistrationFrom(const EcsBase& source) {
    m_managers = source.m_managers;
    m_registrationOrder = source.m_registrationOrder;
    m_componentIds = source.m_componentIds;
    m_registeredMask = source.m_registeredMask;
}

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

ComponentManagerBase* EcsBase::FindComponentManager(TypeHash typeHash) const {
    for (const SharedPtr<ComponentManagerBase>& manager : m_managers)
        if (manager && manager->GetTypeHash() == typeHash)
            return manager.get();
    return nullptr;
}

std::uint32_t EcsBase::RaiseChangeVersion() {
    return std::atomic_ref<std::uint32_t>(m_changeVersion).fetch_add(1, std::memory_order_acq_rel) + 1;
}

std::int32_t EcsBase::RegisterComponentTypeFromRecord(TypeHash typeHash, const TypeRegistry& types) {
    if (const ComponentManagerBase* existing = FindComponentManager(typeHash))
        return existing->GetComponentId();
    const Type* type = types.FindType(typeHash);
    if (!type)
        return -1;
    const auto id = static_cast<std::int32_t>(m_componentIds.GetOrAddId(typeHash));
    ComponentTypeOps ops;
    ops.construct = type->GetConstruct();
    ops.destroy = type->GetDestroy();
    ops.moveConstruct = type->GetMoveConstruct();
    ops.copyConstruct = type->GetCopyConstruct();
    ops.size = static_cast<std::uint32_t>(type->GetSize());
    ops.alignment = type->GetAlignment() ? static_cast<std::uint32_t>(type->GetAlignment()) : 1;
    SharedPtr<ComponentManagerBase> manager = ComponentManagerBase::Create();
    manager->SetTypeOps(ops, typeHash, id);
    RegisterComponentManager(id, typeHash, ops.size, std::move(manager));
    return id;
}

} // namespace Vant
