#include "engine/vant/entity/WorldSnapshot.h"

#include <string>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/ScratchAllocator.h"
#include "engine/vant/entity/System.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldCustomizer.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeName.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
namespace {

constexpr const char* kSnapshotWorldLocation = "engine/vant/entity/World";

} // namespace

WorldSnapshot::WorldSnapshot(World& world) : m_world(&world) {
    world.GetComponentSerializer().RegisterAllInStore(*this);
}

void WorldSnapshot::PackWorld() {
    World& world = *m_world;
    Ecs& store = world.GetEcs();
    const ComponentSerializer& serializer = world.GetComponentSerializer();

    Vector<Entity> entities;
    store.GetEntities(entities);
    for (Entity e : entities)
        CreateEntityWithHandle(e);

    ScratchAllocator scratch;
    Vector<Entity> holders;
    for (std::int32_t worldId : store.GetRegistrationOrder()) {
        ComponentManagerBase* worldManager = store.GetComponentManager(worldId);
        if (!worldManager)
            continue;
        const auto& entries = serializer.GetEntries();
        // An id the serializer has no entry for does not travel.
        if (static_cast<std::size_t>(worldId) >= entries.size() || !entries[worldId].pack)
            continue;

        if (serializer.GetEntryTypeHash(worldId) == worldManager->GetTypeHash()) {
            const std::int32_t id = RegisterComponentType(worldManager->GetTypeHash());
            ComponentManagerBase* manager = GetComponentManager(id);
            if (!manager)
                continue;
            store.ForEachWithComponent(worldId, [&](Entity e, void* value) {
                // A slot taken by an earlier conversion keeps what that produced.
                AddComponentValue(e, id, value, false);
            });
            continue;
        }

        holders.clear();
        store.GetEntitiesWithMask(holders, ComponentMask::Of(static_cast<std::uint32_t>(worldId)));
        for (Entity e : holders) {
            {
                EntityTemplate description(&scratch);
                serializer.Pack(worldId, e, world, description);
                for (const CompContainer::Entry& instance : description.GetComponents()) {
                    const std::int32_t id = RegisterComponentType(instance.hash);
                    ComponentManagerBase* manager = GetComponentManager(id);
                    if (!manager)
                        continue;
                    // The first value produced for a type wins.
                    AddComponentValue(e, id, instance.instance, true);
                }
            }
            scratch.Reset();
        }
    }
}

void WorldSnapshot::UnpackWorld() {
    World& world = *m_world;
    Ecs& store = world.GetEcs();

    Vector<Entity> entities;
    GetEntities(entities);
    const std::size_t tableBefore = store.GetEntityManager().GetGenerations().size();
    for (Entity e : entities)
        store.CreateEntity(e);
    // Making a handle alive makes the indices skipped below it alive too; an entity that was packed
    // without components is not restored, so its index is handed back.
    const std::size_t tableAfter = store.GetEntityManager().GetGenerations().size();
    std::size_t listed = 0;
    for (std::size_t index = tableBefore; index < tableAfter; ++index) {
        while (listed < entities.size() && entities[listed].GetIndex() < index)
            ++listed;
        if (listed < entities.size() && entities[listed].GetIndex() == index)
            continue;
        const Entity gap = Entity::Make(static_cast<std::uint32_t>(index), 0);
        if (store.IsAlive(gap))
            store.DestroyEntity(gap);
    }
    Vector<ComponentMask> signatures;
    signatures.reserve(entities.size());
    for (Entity e : entities)
        signatures.push_back(GetSignature(e));

    ScratchAllocator scratch;
    for (std::int32_t id : m_registrationOrder) {
        ComponentManagerBase* manager = GetComponentManager(id);
        if (!manager)
            continue;
        const Type* type = TypeRegistry::GetInstance()->FindType(manager->GetTypeHash());
        if (IsLoggingEnabled()) {
            const std::string message = std::string("Component name : ") + (type ? type->GetName() : "");
            Log(message.c_str(), kSnapshotWorldLocation);
        }
        if (!type || type->GetSize() != manager->GetComponentSize())
            continue;
        {
            EntityTemplate single(&scratch);
            void* instance = single.GetComponents().Add(manager->GetTypeHash());
            if (!instance)
                continue;
            manager->Destroy(instance);
            try {
                for (std::size_t i = 0; i < entities.size(); ++i) {
                    if (!signatures[i].Test(static_cast<std::uint32_t>(id)))
                        continue;
                    manager->CopyConstruct(instance, GetComponent(entities[i], id, ComponentAccess::Write));
                    struct Destroyer {
                        const ComponentManagerBase& manager;
                        void* instance;
                        ~Destroyer() { manager.Destroy(instance); }
                    } destroyAfter{*manager, instance};
                    world.ApplyTemplate(entities[i], single, ComponentMask::Full(), true, nullptr);
                }
            } catch (...) {
                // The template destroys its instance: give it a live one.
                manager->Construct(instance);
                throw;
            }
            manager->Construct(instance);
        }
        scratch.Reset();
    }

    RelinkParents(entities);
    for (const World::SystemEntry& entry : world.GetSystems())
        if (entry.system)
            entry.system->ReservedHook();
}

void WorldSnapshot::RelinkParents(const Vector<Entity>& entities) {
    World& world = *m_world;
    // A world that never filed the link type has no links to restore.
    if (!world.GetEcs().FindComponentManager(TypeHashOf<ParentComponent>()))
        return;
    ScratchAllocator scratch;
    for (Entity child : entities) {
        const ParentComponent* link = world.GetComponent<ParentComponent>(child);
        if (!link || !link->parent.IsValid())
            continue;
        {
            EntityTemplate linkTemplate(&scratch);
            const ParentComponent copy = *link;
            linkTemplate.AddComponentAndUnremove<ParentComponent>(copy);
            world.GetCustomizer().AttachFromTemplate(world, child, copy.parent, linkTemplate);
        }
        scratch.Reset();
    }
}

} // namespace Vant
