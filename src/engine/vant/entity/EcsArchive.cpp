#include "engine/vant/entity/EcsArchive.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/Ecs.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {

constexpr const char* kEcsArchiveLocation = "engine/vant/entity/Ecs";

[[noreturn]] void ThrowEcsArchive(const UtfString& text) {
    throw SerializeException(("Ecs archive: " + std::string(text.c_str())).c_str());
}

// One value under its type's name; a value the archive lacks is corrupt data.
void SerializeEcsValue(Serializer& serializer, const Type& type, void* value, const char* what) {
    if (!serializer.Serialize(type, value))
        ThrowEcsArchive(UtfString::Format("%s (\"%s\") could not be %s", what, type.GetName(),
                                          serializer.IsReading() ? "read" : "written"));
}

// A component type that gets a type block: its store id and manager, and its record.
struct EcsPackedType {
    std::int32_t id;
    ComponentManagerBase* manager;
    const Type* type;
};

bool SerializeEcsStore(Serializer& serializer, void* value, const char*, const Type&) {
    return Ecs::Serialize(serializer, *static_cast<Ecs*>(value));
}

void CopyEcsStore(void* destination, void* source) { ::new (destination) Ecs(*static_cast<const Ecs*>(source)); }

} // namespace

void EcsArchive::Pack(Ecs& store, Serializer& serializer) {
    TypeRegistry& registry = serializer.GetRegistry();

    // Each registered id once, in registration order.
    Vector<TypeHash> hashes;
    SmallVector<EcsPackedType, 16> packed;
    ComponentMask seen;
    for (std::int32_t id : store.GetRegistrationOrder()) {
        ComponentManagerBase* manager = store.GetComponentManager(id);
        if (seen.Test(static_cast<std::uint32_t>(id)) || !manager)
            continue;
        seen.Set(static_cast<std::uint32_t>(id));
        hashes.push_back(manager->GetTypeHash());
        const Type* type = registry.FindType(manager->GetTypeHash());
        // A type without data is written from a default value of its reflected type.
        const bool fits = type && (manager->GetComponentSize() == 0 ? type->HasTraits(TraitBits::DefaultConstructible)
                                                                    : manager->GetComponentSize() == type->GetSize());
        if (!fits) {
            if (IsLoggingEnabled()) {
                const std::string message = "WARNING: Ecs::Pack: component type " +
                                            std::to_string(ToUint(manager->GetTypeHash())) +
                                            (type ? " does not match its reflected type" : " is not reflected") +
                                            "; its components are not packed";
                Log(message.c_str(), kEcsArchiveLocation);
            }
            continue;
        }
        if (type->HasFlags(TypeFlags::LayoutExempt))
            continue;
        packed.push_back(EcsPackedType{id, manager, type});
    }

    Vector<Entity> entities;
    store.GetEntities(entities);
    const Type& entityType = *registry.GetType<Entity>();
    const Type& intType = *registry.GetType<int>();
    const Type& hashType = *registry.GetType<TypeHash>();
    SerializeEcsValue(serializer, *registry.GetType<Vector<TypeHash>>(), &hashes, "the component type list");
    SerializeEcsValue(serializer, *registry.GetType<Vector<Entity>>(), &entities, "the entity list");
    int count = static_cast<int>(packed.size());
    SerializeEcsValue(serializer, intType, &count, "the type block count");

    Vector<Entity> holders;
    Vector<void*> values;
    for (const EcsPackedType& block : packed) {
        holders.clear();
        values.clear();
        for (Entity e : entities) {
            if (void* value = store.GetComponent(e, block.id, ComponentAccess::Write)) {
                holders.push_back(e);
                values.push_back(value);
            }
        }
        TypeHash hash = block.manager->GetTypeHash();
        int held = static_cast<int>(holders.size());
        SerializeEcsValue(serializer, hashType, &hash, "a type block's type");
        SerializeEcsValue(serializer, intType, &held, "a type block's count");
        // A type without data has no column: its values are written from a default one.
        const bool dataless = block.manager->GetComponentSize() == 0;
        for (std::size_t i = 0; i < holders.size(); ++i) {
            SerializeEcsValue(serializer, entityType, &holders[i], "an entity");
            if (dataless) {
                TypeInstanceHolder scratch(*block.type);
                SerializeEcsValue(serializer, *block.type, scratch.GetData(), "a component");
            } else {
                SerializeEcsValue(serializer, *block.type, values[i], "a component");
            }
        }
    }
}

void EcsArchive::Unpack(Ecs& store, Serializer& serializer) {
    if (store.GetEntityTableSize() != 0)
        ThrowEcsArchive("an archive is read into an empty store only");
    TypeRegistry& registry = serializer.GetRegistry();

    Vector<TypeHash> hashes;
    SerializeEcsValue(serializer, *registry.GetType<Vector<TypeHash>>(), &hashes, "the component type list");
    for (TypeHash hash : hashes)
        if (!store.FindComponentManager(hash))
            store.RegisterComponentType(hash, &registry);

    Vector<Entity> entities;
    SerializeEcsValue(serializer, *registry.GetType<Vector<Entity>>(), &entities, "the entity list");
    Vector<Entity> sorted(entities);
    Ecs::SortEntitiesByIndex(sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const Entity e = sorted[i];
        if (!e.IsValid() || e.GetHandle() != Entity::Make(e.GetIndex(), e.GetGeneration()).GetHandle())
            ThrowEcsArchive(UtfString::Format("the entity handle %u is not one", e.GetHandle()));
        if (i > 0 && sorted[i - 1].GetIndex() == e.GetIndex())
            ThrowEcsArchive(UtfString::Format("the entity index %u is listed twice", e.GetIndex()));
    }
    int count = -1;
    SerializeEcsValue(serializer, *registry.GetType<int>(), &count, "the type block count");
    if (count < 0)
        ThrowEcsArchive(UtfString::Format("the type block count %d is negative", count));

    // From here on a failure takes every entity made so far away again.
    try {
        ReadTypeBlocks(store, serializer, entities, sorted, count);
    } catch (...) {
        store.DestroyAllEntities();
        throw;
    }
}

void EcsArchive::ReadTypeBlocks(Ecs& store, Serializer& serializer, const Vector<Entity>& entities,
                                const Vector<Entity>& byIndex, int count) {
    TypeRegistry& registry = serializer.GetRegistry();
    const Type& entityType = *registry.GetType<Entity>();
    const Type& intType = *registry.GetType<int>();
    const Type& hashType = *registry.GetType<TypeHash>();
    for (Entity e : entities)
        store.CreateEntity(e);

    for (int block = 0; block < count; ++block) {
        TypeHash hash = TypeHash(0);
        int held = -1;
        SerializeEcsValue(serializer, hashType, &hash, "a type block's type");
        SerializeEcsValue(serializer, intType, &held, "a type block's count");
        if (held < 0 || static_cast<std::size_t>(held) > entities.size())
            ThrowEcsArchive(UtfString::Format("the type block of type %u counts %d of %u entities", ToUint(hash), held,
                                              static_cast<unsigned>(entities.size())));
        if (held == 0)
            continue;
        ComponentManagerBase* manager = store.FindComponentManager(hash);
        const Type* type = registry.FindType(hash);
        if (!manager || !type)
            ThrowEcsArchive(UtfString::Format("the component type %u has no %s", ToUint(hash),
                                              manager ? "reflected type" : "manager"));
        const bool dataless = manager->GetComponentSize() == 0;
        if (!dataless && manager->GetComponentSize() != type->GetSize())
            ThrowEcsArchive(UtfString::Format("the component type %s takes %u bytes in the store and %u reflected",
                                              type->GetName(), manager->GetComponentSize(),
                                              static_cast<unsigned>(type->GetSize())));
        if (dataless && !type->HasTraits(TraitBits::DefaultConstructible))
            ThrowEcsArchive(UtfString::Format("Can not construct type: `%s`", type->GetName()));
        const std::int32_t id = manager->GetComponentId();

        for (int i = 0; i < held; ++i) {
            Entity e;
            SerializeEcsValue(serializer, entityType, &e, "an entity");
            // Not IsAlive: indices skipped by the list are alive at generation 0 as well.
            const auto listed = std::lower_bound(byIndex.begin(), byIndex.end(), e,
                                                 [](Entity a, Entity b) { return a.GetIndex() < b.GetIndex(); });
            if (listed == byIndex.end() || *listed != e)
                ThrowEcsArchive(UtfString::Format("the entity %u of the type block of %s is not listed", e.GetHandle(),
                                                  type->GetName()));
            if (store.GetSignature(e).Test(static_cast<std::uint32_t>(id)))
                ThrowEcsArchive(UtfString::Format("the entity %u has %s twice", e.GetHandle(), type->GetName()));
            void* value = store.AddComponent(e, id);
            if (!value)
                ThrowEcsArchive(UtfString::Format("the entity %u cannot take %s", e.GetHandle(), type->GetName()));
            manager->Construct(value);
            manager->OnComponentCreated(e, id, value);
            if (dataless) {
                TypeInstanceHolder scratch(*type);
                SerializeEcsValue(serializer, *type, scratch.GetData(), "a component");
            } else {
                SerializeEcsValue(serializer, *type, value, "a component");
            }
        }
    }
}

void RegisterEcsType(TypeRegistry& registry) {
    Type* type = registry.GetType<Ecs>();
    type->SetCustomSerializer(&SerializeEcsStore);
    // A store moved through reflection is copied; its source stays as it was.
    type->SetMoveConstruct(&CopyEcsStore);
}

namespace EcsArchiveRegistration {
VANT_QUEUE_TYPE_REGISTRATION(Ecs, &RegisterEcsType);
} // namespace EcsArchiveRegistration

} // namespace Vant
