#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/vant/entity/ComponentMask.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class EcsBase;
class EntityTemplate;
class World;

// A world's table of the component types that travel between live entities and templates or
// snapshots, by component id and by type hash. Capturing and applying templates and building
// snapshots know no component type statically: they walk ids and call the entries' callbacks.
// No lock: registration happens while the world is set up, before any other use.
class ComponentSerializer {
public:
    using TemplateFn = std::function<void(Entity, World&, EntityTemplate&)>;
    using StoreFn = std::function<bool(EcsBase&)>;

    // An empty entry (an id handed out but never registered) has id -1, hash 0 and no callables.
    struct Entry {
        std::int32_t componentId = -1;
        // The stored form's hash: the component's own, or its description's.
        TypeHash typeHash{};
        // The entity's component into the template.
        TemplateFn pack;
        // The template's component into the entity.
        TemplateFn unpack;
        // Files the stored form's component type in another store.
        StoreFn registerInStore;
        // The world adds the component itself, with the template's others in one signature change,
        // before unpack runs; false when unpack adds it (the manager variant).
        bool addedByWorld = true;
    };
    using HashEntry = std::pair<TypeHash, Entry>;

    ComponentSerializer();
    ~ComponentSerializer();
    ComponentSerializer(const ComponentSerializer&) = delete;
    ComponentSerializer& operator=(const ComponentSerializer&) = delete;

    // Files T with the serializer of the world, in the variant its ComponentSerializerTraits name.
    // Defined in ComponentRegistration.h.
    template <class T> static void Register(World& world);
    // Files component C, whose templates carry description D: C's id, C's own pack and unpack, a
    // store registration of D then C, the stored form's hash D's; the entry stands under D's hash
    // and under C's, so a D in a template maps to C's id. Defined in ComponentRegistration.h.
    template <class C, class D> static void RegisterWithDesc(World& world);

    // The entry under the hash, inserted empty at its sorted place (unsigned order) when absent.
    Entry& GetOrAddEntry(TypeHash typeHash);
    // Smaller: the entries past n go; larger: empty entries are appended.
    void ResizeEntries(std::size_t count);

    // The pack callback of the id's entry; always false. An id without an entry (never registered,
    // or beyond the table) has nothing to pack: a save must not fail on an id that was only asked for.
    bool Pack(std::int32_t componentId, Entity entity, World& world, EntityTemplate& entityTemplate) const;
    // The unpack callback of the id's entry: true; false, with nothing done, for an id without one.
    bool Unpack(std::int32_t componentId, Entity entity, World& world, EntityTemplate& entityTemplate) const;
    // Every registered entry's store registration, in ascending id order; empty entries are
    // skipped, so an id touched but never registered does not stop a snapshot. Always true.
    bool RegisterAllInStore(EcsBase& store) const;

    // The component id filed under the hash (a description's hash gives its component's id); -1
    // when none.
    std::int32_t GetComponentId(TypeHash typeHash) const;
    // False when the hash has no entry.
    bool IsAddedByWorld(TypeHash typeHash) const;
    // The stored form's hash of the id's entry; 0 for an id beyond the table.
    TypeHash GetEntryTypeHash(std::int32_t componentId) const;

    const Vector<Entry>& GetEntries() const { return m_entries; }
    const Vector<HashEntry>& GetEntriesByHash() const { return m_byHash; }

    // Registration steps every component type shares.
    // The entry goes into its id's slot (growing the table), then under the stored form's hash,
    // then under the component's own hash.
    void StoreEntry(const Entry& entry, TypeHash componentHash);
    // Logs " Component <name> is not fully serializable." when the stored form's reflected layout
    // leaves bytes uncovered; registration goes on either way.
    static void CheckStoredLayout(TypeHash storedHash);
    static void ReportMissingReflection();
    // A component asked for on an id whose type has no manager in the world's store: logged the
    // first time for the id, so a caller in a loop does not flood the log.
    void ReportMissingStorage(std::int32_t componentId, const char* typeName);

private:
    const Entry& EntryAt(std::int32_t componentId) const;
    const HashEntry* FindByHash(TypeHash typeHash) const;

    Vector<Entry> m_entries;
    Vector<HashEntry> m_byHash;
    ComponentMask m_reportedMissingStorage;
};

// A template callback bound to one pointer, so that every component type's callbacks share one
// callable type.
struct BoundTemplateFn {
    void (*function)(const void* bound, Entity, World&, EntityTemplate&);
    const void* bound;
    void operator()(Entity e, World& world, EntityTemplate& entityTemplate) const {
        function(bound, e, world, entityTemplate);
    }
};

} // namespace Vant
