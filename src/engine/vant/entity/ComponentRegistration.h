#pragma once

// The generic registration of component types: in a store (EcsBase::RegisterComponentType), in a
// world's serializer (ComponentSerializer::Register) and with a world
// (World::RegisterComponentManager). Include it only in the files that register component types.

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/vant/entity/ComponentManager.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/ComponentSerializerTraits.h"
#include "engine/vant/entity/EcsBase.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

template <class T> bool EcsBase::RegisterComponentType(EcsBase& store, SharedPtr<ComponentManagerBase> manager) {
    if (!manager)
        manager = ComponentManagerBase::Create();
    if (!manager)
        throw std::bad_alloc();
    const TypeHash hash = TypeHashOf<T>();
    const auto id = static_cast<std::int32_t>(store.GetComponentIdRegistry().GetOrAddId(hash));
    manager->SetTypeOps(MakeComponentTypeOps<T>(), hash, id);
    const std::uint32_t size = manager->GetComponentSize();
    store.RegisterComponentManager(id, hash, size, std::move(manager));
    return true;
}

template <class T> bool EcsBase::RegisterComponentType(EcsBase& store) {
    return RegisterComponentType<T>(store, ComponentManagerBase::Create());
}

template <class X> bool EcsBase::RegisterComponentStorage(SharedPtr<ComponentManagerBase> manager) {
    return RegisterComponentType<X>(*this, std::move(manager));
}

template <class D> bool EcsBase::RegisterComponentStorage() {
    SharedPtr<ComponentManagerBase> manager = ComponentManagerBase::Create();
    if (!manager)
        throw std::bad_alloc();
    return RegisterComponentType<D>(*this, std::move(manager));
}

namespace Detail {

template <class T> bool RegisterComponentInStore(EcsBase& store) { return EcsBase::RegisterComponentType<T>(store); }

// The description first, then the component with a plain manager of its own.
template <class D, class T> bool RegisterDescriptionAndComponentInStore(EcsBase& store) {
    store.RegisterComponentStorage<D>();
    return store.RegisterComponentStorage<T>(ComponentManagerBase::Create());
}

template <class T> std::int32_t ComponentIdIn(World& world) {
    return static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(TypeHashOf<T>()));
}

// Adds the id to e and builds a T from `args` in the new slot; null, with nothing built, when the
// store gives no slot. A construction that throws leaves e without the id (the slot never held a
// value, so nothing destroys it and nobody hears of it) and the exception passes on.
template <class T, class... A> T* AddBuiltComponent(Ecs& store, Entity e, std::int32_t id, const A&... args) {
    if constexpr (std::is_nothrow_constructible_v<T, const A&...>) {
        void* slot = store.AddComponent(e, id);
        return slot ? ::new (slot) T(args...) : nullptr;
    } else if constexpr (std::is_nothrow_move_constructible_v<T>) {
        // Built aside first: the store is only touched once the value exists.
        if (!(store.GetSignature(e) & ComponentMask::Of(static_cast<std::uint32_t>(id))).IsEmpty())
            return nullptr;
        T value(args...);
        void* slot = store.AddComponent(e, id);
        return slot ? ::new (slot) T(std::move(value)) : nullptr;
    } else {
        void* slot = store.AddComponent(e, id);
        if (!slot)
            return nullptr;
        try {
            return ::new (slot) T(args...);
        } catch (...) {
            store.DiscardUnbuiltComponent(e, id);
            throw;
        }
    }
}

// The entity's T copied into the template (the reflected type is only held to tell that T has one).
template <class T> void PackComponentByValue(const void* type, Entity e, World& world, EntityTemplate& entityTemplate) {
    if (!type)
        return;
    T* source = world.GetComponentForWrite<T>(e);
    if (!source)
        return;
    T* copy = entityTemplate.AddComponentAndUnremove<T>();
    // A template that holds a T of its own already gets the entity's value all the same.
    if (!copy)
        copy = static_cast<T*>(entityTemplate.GetComponents().Find(TypeHashOf<T>()));
    if constexpr (!std::is_empty_v<T>)
        if (copy)
            *copy = *source;
}

inline void PackNothing(const void*, Entity, World&, EntityTemplate&) {}

// The template's T (its bases searched) assigned to the entity's, or copied into a new T that the
// created observers hear of; a dead entity gets nothing.
template <class T> void UnpackComponentByValue(const void*, Entity e, World& world, EntityTemplate& entityTemplate) {
    const auto* source = static_cast<const T*>(entityTemplate.GetComponent(TypeHashOf<T>(), true));
    if (!source)
        return;
    if (T* target = world.GetComponentForWrite<T>(e)) {
        if constexpr (!std::is_empty_v<T>)
            *target = *source;
        return;
    }
    if (!world.IsAlive(e))
        return;
    Ecs& store = world.GetEcs();
    const std::int32_t id = ComponentIdIn<T>(world);
    void* slot = AddBuiltComponent<T>(store, e, id, *source);
    if (!slot)
        return;
    if (const ComponentManagerBase* manager = store.GetComponentManager(id))
        manager->OnComponentCreated(e, id, slot);
}

template <class M>
void PackThroughManager(const void* manager, Entity e, World& world, EntityTemplate& entityTemplate) {
    if (manager)
        static_cast<M*>(const_cast<void*>(manager))->PackIntoTemplate(world, e, entityTemplate);
}

template <class M>
void UnpackThroughManager(const void* manager, Entity e, World& world, EntityTemplate& entityTemplate) {
    if (manager)
        static_cast<M*>(const_cast<void*>(manager))->UnpackFromTemplate(world, e, entityTemplate);
}

template <class Traits> constexpr bool StoresComponentToo() {
    if constexpr (requires { Traits::kStoresComponent; })
        return Traits::kStoresComponent;
    else
        return false;
}

} // namespace Detail

template <class C, class D>
void DescriptionBackedTraits<C, D>::Pack(Entity e, World& world, EntityTemplate& entityTemplate) {
    const C* source = world.GetComponentForWrite<C>(e);
    if (!source)
        return;
    if (entityTemplate.AddComponentAndUnremove<C>(*source))
        return;
    if (C* own = static_cast<C*>(entityTemplate.GetComponents().Find(TypeHashOf<C>())))
        *own = *source;
}

template <class C, class D>
void DescriptionBackedTraits<C, D>::Unpack(Entity e, World& world, EntityTemplate& entityTemplate) {
    if (const auto* desc = static_cast<const D*>(entityTemplate.GetComponent(TypeHashOf<D>(), true))) {
        if (C* existing = world.GetComponentForWrite<C>(e))
            existing->AssignDesc(*desc);
        else
            world.AddComponent<C>(e, *desc);
    }
    const auto* source = static_cast<const C*>(entityTemplate.GetComponent(TypeHashOf<C>(), true));
    if (!source || !world.IsAlive(e))
        return;
    world.TouchComponentId<C>();
    C* target = world.GetComponentForWrite<C>(e);
    if (!target) {
        Ecs& store = world.GetEcs();
        const std::int32_t id = Detail::ComponentIdIn<C>(world);
        const ComponentManagerBase* manager = store.GetComponentManager(id);
        if (!manager) {
            world.GetComponentSerializer().ReportMissingStorage(id, GetStaticTypeName<C>());
            return;
        }
        target = Detail::AddBuiltComponent<C>(store, e, id);
        if (!target)
            return;
        // Observers hear of the default component; the template's value follows.
        manager->OnComponentCreated(e, id, target);
    }
    *target = *source;
}

template <class T> void ComponentSerializer::Register(World& world) {
    using Traits = ComponentSerializerTraits<T>;
    constexpr ComponentSerializerVariant kVariant = Traits::kVariant;
    const TypeHash componentHash = TypeHashOf<T>();
    if constexpr (kVariant == ComponentSerializerVariant::Conversion) {
        if constexpr (Detail::StoresComponentToo<Traits>()) {
            RegisterWithDesc<T, typename Traits::Description>(world);
            return;
        }
    }
    Entry entry;
    entry.componentId = Detail::ComponentIdIn<T>(world);

    if constexpr (kVariant == ComponentSerializerVariant::Reflection) {
        entry.registerInStore = &Detail::RegisterComponentInStore<T>;
        const Type* type = TypeRegistry::GetInstance()->GetType<T>();
        if (!type)
            ReportMissingReflection();
        if (type && type->HasFlags(TypeFlags::LayoutExempt))
            entry.pack = BoundTemplateFn{&Detail::PackNothing, nullptr};
        else
            entry.pack = BoundTemplateFn{&Detail::PackComponentByValue<T>, type};
        entry.unpack = BoundTemplateFn{&Detail::UnpackComponentByValue<T>, nullptr};
        CheckStoredLayout(componentHash);
        entry.typeHash = componentHash;
        entry.addedByWorld = true;
    } else {
        using D = typename Traits::Description;
        // Templates hold the description through the process registry; it is filed before any
        // world exists, and here at the latest.
        TypeRegistry::GetInstance()->GetType<D>();
        if constexpr (kVariant == ComponentSerializerVariant::Manager) {
            using M = typename Traits::Manager;
            static_assert(std::is_base_of_v<ComponentManagerBase, M>, "the manager variant names a component manager");
            entry.registerInStore = &Detail::RegisterComponentInStore<D>;
            // A manager of another class than the one named packs nothing rather than the wrong thing.
            M* manager = dynamic_cast<M*>(world.GetEcs().GetComponentManager(entry.componentId));
            entry.pack = BoundTemplateFn{&Detail::PackThroughManager<M>, manager};
            entry.unpack = BoundTemplateFn{&Detail::UnpackThroughManager<M>, manager};
            entry.addedByWorld = false;
        } else {
            static_assert(kVariant == ComponentSerializerVariant::Conversion);
            static_assert(!std::is_same_v<D, T>, "the conversion variant stores a description");
            entry.registerInStore = &Detail::RegisterComponentInStore<D>;
            entry.pack = &Traits::Pack;
            entry.unpack = &Traits::Unpack;
            entry.addedByWorld = true;
        }
        CheckStoredLayout(TypeHashOf<D>());
        entry.typeHash = TypeHashOf<D>();
    }
    world.GetComponentSerializer().StoreEntry(entry, componentHash);
}

template <class C, class D> void ComponentSerializer::RegisterWithDesc(World& world) {
    static_assert(!std::is_same_v<C, D>, "a description is a type of its own");
    using Traits = ComponentSerializerTraits<C>;
    Entry entry;
    entry.componentId = Detail::ComponentIdIn<C>(world);
    // Templates and snapshots hold the component as well, through the registry.
    TypeRegistry::GetInstance()->GetType<C>();
    entry.pack = &Traits::Pack;
    entry.unpack = &Traits::Unpack;
    entry.registerInStore = &Detail::RegisterDescriptionAndComponentInStore<D, C>;
    entry.addedByWorld = true;
    // Blueprints read the description through the process registry; it is filed here at the latest.
    TypeRegistry::GetInstance()->GetType<D>();
    CheckStoredLayout(TypeHashOf<D>());
    entry.typeHash = TypeHashOf<D>();
    world.GetComponentSerializer().StoreEntry(entry, TypeHashOf<C>());
}

template <class T> bool World::RegisterComponentManager(SharedPtr<ComponentManagerBase> manager) {
    if (!manager)
        manager = ComponentManagerBase::Create();
    if (!manager)
        throw std::bad_alloc();
    const std::int32_t id = Detail::ComponentIdIn<T>(*this);
    CheckComponentId(id, GetStaticTypeName<T>());
    AttachComponentManager(*manager, id);
    EcsBase::RegisterComponentType<T>(m_store, manager);
    ComponentSerializer::Register<T>(*this);
    manager.reset();
    return true;
}

template <class T, class M> bool World::CreateComponentManager() {
    static_assert(std::is_base_of_v<ComponentManagerBase, M>, "a component manager");
    if (m_store.FindComponentManager(TypeHashOf<T>()))
        return false;
    return RegisterComponentManager<T>(MakeShared<M>(GetAllocatorCore()));
}

template <class X> bool World::AddComponentManager() {
    if (m_store.FindComponentManager(TypeHashOf<X>()))
        return false;
    SharedPtr<ComponentManagerBase> manager = MakeShared<ComponentManager<X>>(GetAllocatorCore());
    if (!manager)
        throw std::bad_alloc();
    return RegisterComponentManager<X>(std::move(manager));
}

template <class T, class S> T* World::AddComponent(Entity e, const S& source) {
    if (!IsAlive(e))
        return nullptr;
    const std::int32_t id = Detail::ComponentIdIn<T>(*this);
    const ComponentManagerBase* manager = m_store.GetComponentManager(id);
    if (!manager) {
        // Checks the id's range (throwing as the store would) before anything is reported.
        ComponentMask::Of(static_cast<std::uint32_t>(id));
        GetComponentSerializer().ReportMissingStorage(id, GetStaticTypeName<T>());
        return nullptr;
    }
    T* component = Detail::AddBuiltComponent<T>(m_store, e, id, source);
    if (component)
        manager->OnComponentCreated(e, id, component);
    return component;
}

} // namespace Vant
