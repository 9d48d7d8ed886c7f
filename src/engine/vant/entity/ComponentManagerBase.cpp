#include "engine/vant/entity/ComponentManagerBase.h"

#include <utility>

#include "vuz/vant/reflection/Type.h"

namespace Vant {

template <class Signature> ComponentObserverList<Signature>::ComponentObserverList() = default;
template <class Signature> ComponentObserverList<Signature>::~ComponentObserverList() = default;

template <class Signature> std::uint64_t ComponentObserverList<Signature>::Add(std::function<Signature> callback) {
    const std::uint64_t handle = ++m_handleCounter;
    m_entries.push_back(Entry{handle, std::move(callback)});
    return handle;
}

template <class Signature> void ComponentObserverList<Signature>::Reset() {
    Vector<Entry> empty;
    m_entries.swap(empty);
    m_handleCounter = 0;
}

template class ComponentObserverList<void(Entity, void*)>;
template class ComponentObserverList<void(Entity, void*, void*)>;

ComponentManagerBase::~ComponentManagerBase() = default;

SharedPtr<ComponentManagerBase> ComponentManagerBase::Create() {
    return MakeShared<ComponentManagerBase>(GetAllocatorCore());
}

void ComponentManagerBase::AttachToWorld(World*) {}

void ComponentManagerBase::SetTypeInfo(const Type& type, std::int32_t componentId) {
    m_ops.construct = type.GetConstruct();
    m_ops.destroy = type.GetDestroy();
    m_ops.moveConstruct = type.GetMoveConstruct();
    m_ops.copyConstruct = type.GetCopyConstruct();
    m_ops.relocate = nullptr;
    m_ops.size = static_cast<std::uint32_t>(type.GetSize());
    m_ops.alignment = type.GetAlignment() ? static_cast<std::uint32_t>(type.GetAlignment()) : 1;
    m_typeHash = type.GetHash();
    m_componentId = componentId;
}

void ComponentManagerBase::SetTypeOps(const ComponentTypeOps& ops, TypeHash typeHash, std::int32_t componentId) {
    m_componentMask = ComponentMask::Of(static_cast<std::uint32_t>(componentId));
    m_ops = ops;
    if (m_ops.alignment == 0)
        m_ops.alignment = 1;
    m_typeHash = typeHash;
    m_componentId = componentId;
}

void ComponentManagerBase::OnComponentCreated(Entity entity, std::int32_t, void* address) const {
    m_createdObservers.Notify(entity, address);
}

void ComponentManagerBase::OnComponentRemoved(Entity entity, std::int32_t, void* address) const {
    m_removedObservers.Notify(entity, address);
}

void ComponentManagerBase::OnComponentMoved(Entity entity, std::int32_t, void* oldAddress, void* newAddress) const {
    m_movedObservers.Notify(entity, oldAddress, newAddress);
}

} // namespace Vant
