#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/ComponentSerializer.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/World.h"
#include "engine/vant/entity/WorldSnapshot.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/buildmode/CostComponent.h"
#include "marrowlance/entity/buildmode/CostDesc.h"
#include "marrowlance/entity/fogofwar/FogOfWarSpacesComponent.h"
#include "marrowlance/entity/loot/UniqueShadowComponent.h"
#include "marrowlance/entity/turret/TowerComponent.h"
#include "marrowlance/entity/units/AINonWaveMovevementComponent.h"
#include "marrowlance/entity/weapon/TimeDamageComponent.h"
#include "marrowlance/entity/weapon/WeaponItemComponent.h"
#include "marrowlance/entity/weapon/WeaponItemDesc.h"
#include "vuz/vant/reflection/TypeName.h"

namespace GameComponentTemplatesTest {

using Marrowlance::CostComponent;
using Marrowlance::CostDesc;
using Vant::Entity;
using Vant::EntityTemplate;
using Vant::TypeHash;
using Vant::World;

template <class T> TypeHash HashOf() { return Vant::TypeHashOf<T>(); }

template <class T> std::int32_t IdIn(World& world) {
    return static_cast<std::int32_t>(world.GetEcs().GetComponentIdRegistry().GetOrAddId(HashOf<T>()));
}

CostDesc MakeCostDesc(std::initializer_list<const char*> items, bool unique) {
    CostDesc desc;
    float count = 1.0f;
    for (const char* item : items)
        desc.account.push_back(Marrowlance::ResearchCost{Vant::UtfString(item), count++, 0.0f});
    desc.is_unique = unique;
    return desc;
}

std::vector<std::string> ItemNames(const CostComponent& cost) {
    std::vector<std::string> names;
    for (const Marrowlance::ResearchCost& entry : cost.item_costs)
        names.push_back(entry.resource.c_str());
    return names;
}

// A marker value per variant: the unpack must leave the template's marker on the entity.
// Tag: presence (1); plain: the ammunition byte; member-wise: the length of the damage list;
// description: the number of item costs.
template <class T> struct Marker;
template <> struct Marker<Marrowlance::UniqueShadowComponent> {
    static void Write(Marrowlance::UniqueShadowComponent&, int) {}
    static int Read(const Marrowlance::UniqueShadowComponent&) { return 1; }
};
template <> struct Marker<Marrowlance::TowerComponent> {
    static void Write(Marrowlance::TowerComponent& c, int v) { c.ammo_type = static_cast<std::uint8_t>(v); }
    static int Read(const Marrowlance::TowerComponent& c) { return c.ammo_type; }
};
template <> struct Marker<Marrowlance::TimeDamageComponent> {
    static void Write(Marrowlance::TimeDamageComponent& c, int v) {
        c.time_damage_vec.clear();
        c.time_damage_vec.resize(static_cast<std::size_t>(v));
    }
    static int Read(const Marrowlance::TimeDamageComponent& c) { return static_cast<int>(c.time_damage_vec.size()); }
};
template <> struct Marker<CostComponent> {
    static void Write(CostComponent& c, int v) {
        c.item_costs.clear();
        for (int i = 0; i < v; ++i)
            c.item_costs.push_back(Marrowlance::ResearchCost{Vant::UtfString("item"), 1.0f, 0.0f});
    }
    static int Read(const CostComponent& c) { return static_cast<int>(c.item_costs.size()); }
};

struct Variant {
    const char* name;
    TypeHash hash;
    int templateValue; // what the template's component carries
    int entityValue;   // what an entity that has the component carries before
    std::int32_t (*id)(World&);
    void (*write)(void* component, int value);
    int (*read)(World&, Entity); // -1: the entity lacks the component
};

template <class T> Variant MakeVariant(const char* name, int templateValue, int entityValue) {
    return Variant{name,
                   HashOf<T>(),
                   templateValue,
                   entityValue,
                   &IdIn<T>,
                   [](void* component, int value) { Marker<T>::Write(*static_cast<T*>(component), value); },
                   [](World& world, Entity e) {
                       const T* component = world.GetComponent<T>(e);
                       return component ? Marker<T>::Read(*component) : -1;
                   }};
}

enum class Holder { Has, Lacks, Dead, Inherited, Removed };

class GameComponentTemplates : public ::testing::Test {
protected:
    GameComponentTemplates() {
        world.RegisterComponentManager<Marrowlance::UniqueShadowComponent>(nullptr);
        world.RegisterComponentManager<Marrowlance::TowerComponent>(nullptr);
        world.RegisterComponentManager<Marrowlance::TimeDamageComponent>(nullptr);
        world.RegisterComponentManager<CostComponent>(nullptr);
        world.RegisterComponentManager<Marrowlance::WeaponItemComponent>(nullptr);
    }

    // Counts the created notifications of the id's manager; for the cost component, also keeps the
    // number of item costs each notification saw.
    void Watch(std::int32_t id, bool costs = false) {
        world.GetEcs().GetComponentManager(id)->GetCreatedObservers().Add([this, costs](Entity, void* data) {
            ++created;
            if (costs && data)
                seen.push_back(Marker<CostComponent>::Read(*static_cast<const CostComponent*>(data)));
        });
    }

    static Vant::SharedPtr<Vant::EntityBlueprint> Blueprint(const char* name) {
        return Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView(name));
    }

    World world;
    Vant::ComponentSerializer& serializer = world.GetComponentSerializer();
    int created = 0;
    std::vector<int> seen;
};

// Every variant's unpack against every kind of entity and template: the entity ends with the
// template's value where the template (or its base, unless the template removes the type) holds
// one, and the created notification goes out exactly when the component is new.
TEST_F(GameComponentTemplates, UnpackVariantsAgainstEntitiesAndTemplates) {
    const Variant variants[] = {
        MakeVariant<Marrowlance::UniqueShadowComponent>("tag", 1, 1),
        MakeVariant<Marrowlance::TowerComponent>("plain", 7, 3),
        MakeVariant<Marrowlance::TimeDamageComponent>("member-wise", 4, 2),
        MakeVariant<CostComponent>("description", 3, 5),
    };
    struct Situation {
        Holder holder;
        bool applied; // the entity ends with the template's value
        int notifications;
    };
    const Situation situations[] = {
        {Holder::Has, true, 0},       {Holder::Lacks, true, 1},    {Holder::Dead, false, 0},
        {Holder::Inherited, true, 1}, {Holder::Removed, false, 0},
    };
    for (const Variant& variant : variants) {
        const std::int32_t id = variant.id(world);
        created = 0;
        Watch(id);
        for (const Situation& situation : situations) {
            SCOPED_TRACE(std::string(variant.name) + " / holder " + std::to_string(static_cast<int>(situation.holder)));
            created = 0;
            auto base = Blueprint("TemplateBase");
            EntityTemplate source;
            if (situation.holder == Holder::Inherited || situation.holder == Holder::Removed) {
                variant.write(base->AddComponent(variant.hash), variant.templateValue);
                ASSERT_TRUE(source.AddBase(base));
                if (situation.holder == Holder::Removed)
                    source.RemoveComponent(variant.hash, true);
            } else {
                variant.write(source.AddComponent(variant.hash), variant.templateValue);
            }

            const Entity e = world.CreateEntity();
            if (situation.holder == Holder::Has) {
                ASSERT_NE(world.GetEcs().AddComponentDefault(e, id), nullptr);
                variant.write(world.GetEcs().GetComponent(e, id, Vant::ComponentAccess::Write), variant.entityValue);
                created = 0;
            }
            if (situation.holder == Holder::Dead)
                world.DestroyEntity(e);

            EXPECT_TRUE(serializer.Unpack(id, e, world, source));
            EXPECT_EQ(created, situation.notifications);
            if (situation.holder == Holder::Dead)
                EXPECT_FALSE(world.IsAlive(e));
            else if (situation.applied)
                EXPECT_EQ(variant.read(world, e), variant.templateValue);
            else
                EXPECT_EQ(variant.read(world, e), -1);
            world.DestroyEntity(e);
        }
    }
}

// The description variant on its own: a template with the description and the component builds the
// component from the description (one notification, seeing the description's costs) and then
// assigns the template's component; one with only the component announces a default component.
TEST_F(GameComponentTemplates, DescriptionUnpackAnnouncesBeforeTheTemplateValueIsAssigned) {
    const std::int32_t cost = IdIn<CostComponent>(world);
    Watch(cost, true);

    EntityTemplate both;
    *both.AddComponentAndUnremove<CostDesc>() = MakeCostDesc({"crystal", "scrap"}, true);
    Marker<CostComponent>::Write(*both.AddComponentAndUnremove<CostComponent>(), 4);
    const Entity first = world.CreateEntity();
    serializer.Unpack(cost, first, world, both);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(seen, std::vector<int>{2});
    ASSERT_NE(world.GetComponent<CostComponent>(first), nullptr);
    EXPECT_EQ(ItemNames(*world.GetComponent<CostComponent>(first)), (std::vector<std::string>(4, "item")));

    created = 0;
    seen.clear();
    EntityTemplate componentOnly;
    Marker<CostComponent>::Write(*componentOnly.AddComponentAndUnremove<CostComponent>(), 2);
    const Entity second = world.CreateEntity();
    serializer.Unpack(cost, second, world, componentOnly);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_EQ(Marker<CostComponent>::Read(*world.GetComponent<CostComponent>(second)), 2);
}

// Spawning from a template whose own list holds only the description gives the entity a component
// built from it, announced once after the description was assigned; applying the same template
// again leaves the same costs, not twice as many, and announces it again as every application does.
TEST_F(GameComponentTemplates, ApplyingATemplateWithOnlyTheDescriptionBuildsTheComponent) {
    const std::int32_t cost = IdIn<CostComponent>(world);
    Watch(cost, true);
    EntityTemplate source;
    *source.AddComponentAndUnremove<CostDesc>() = MakeCostDesc({"crystal", "scrap", "core"}, true);

    const Entity e = world.CreateEntity();
    world.ApplyTemplate(e, source, Vant::ComponentMask::Full(), false);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(seen, std::vector<int>{3});
    const CostComponent* component = world.GetComponent<CostComponent>(e);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(ItemNames(*component), (std::vector<std::string>{"crystal", "scrap", "core"}));
    EXPECT_TRUE(component->is_unique);
    EXPECT_EQ(world.GetEcs().GetSignature(e), Vant::ComponentMask::Of(static_cast<std::uint32_t>(cost)));

    world.ApplyTemplate(e, source, Vant::ComponentMask::Full(), false);
    EXPECT_EQ(ItemNames(*world.GetComponent<CostComponent>(e)), (std::vector<std::string>{"crystal", "scrap", "core"}));
    EXPECT_EQ(created, 2);
}

// Entries that name a gameplay resource the economy knows become limits of the account; the others
// stay item costs. Filling adds to what is there; a description assigned replaces it.
TEST_F(GameComponentTemplates, CostEntriesSplitIntoResourceLimitsAndItems) {
    static const auto* const kCrystal = reinterpret_cast<const Marrowlance::GameplayResourceDef*>(0x1000);
    Marrowlance::SetGameplayResourceLookup([](Vant::StringHash name) {
        return name.GetHash() == Vant::StringHash::CalcHash("crystal") ? kCrystal : nullptr;
    });
    CostDesc desc;
    desc.account.push_back(Marrowlance::ResearchCost{Vant::UtfString("crystal"), 50.0f, 0.0f});
    desc.account.push_back(Marrowlance::ResearchCost{Vant::UtfString("drill_item"), 2.0f, 0.0f});
    CostComponent built(desc);
    Marrowlance::SetGameplayResourceLookup(nullptr);

    ASSERT_EQ(built.account.limits.size(), 1u);
    EXPECT_EQ(built.account.limits.at(kCrystal), 50.0f);
    EXPECT_EQ(ItemNames(built), std::vector<std::string>{"drill_item"});

    Marrowlance::FillFromCostDesc(built, MakeCostDesc({"bolt"}, false));
    EXPECT_EQ(ItemNames(built), (std::vector<std::string>{"drill_item", "bolt"}));
    built.AssignDesc(MakeCostDesc({"bolt"}, false));
    EXPECT_EQ(ItemNames(built), std::vector<std::string>{"bolt"});
    EXPECT_TRUE(built.account.limits.empty());
}

// Packing an entity copies the component itself into the template, not its description: into an
// empty template (taking the type off the removed list) and into one that holds the component
// already, which is assigned in place.
TEST_F(GameComponentTemplates, PackCopiesTheComponentIntoEmptyAndHoldingTemplates) {
    const std::int32_t cost = IdIn<CostComponent>(world);
    const std::int32_t tower = IdIn<Marrowlance::TowerComponent>(world);
    const Entity e = world.CreateEntity();
    ASSERT_NE(world.AddComponent<CostComponent>(e, MakeCostDesc({"crystal", "scrap"}, true)), nullptr);
    world.GetEcs().AddComponentDefault(e, tower);
    world.GetComponentForWrite<Marrowlance::TowerComponent>(e)->ammo_type = 9;

    EntityTemplate empty;
    empty.GetRemovedList().insert(HashOf<CostComponent>());
    serializer.Pack(cost, e, world, empty);
    serializer.Pack(tower, e, world, empty);
    EXPECT_EQ(empty.GetRemovedList().count(HashOf<CostComponent>()), 0u);
    EXPECT_EQ(empty.FindComponent(HashOf<CostDesc>(), false), nullptr);
    const auto* packed = static_cast<const CostComponent*>(empty.FindComponent(HashOf<CostComponent>(), false));
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(ItemNames(*packed), (std::vector<std::string>{"crystal", "scrap"}));
    EXPECT_EQ(static_cast<const Marrowlance::TowerComponent*>(
                  empty.FindComponent(HashOf<Marrowlance::TowerComponent>(), false))
                  ->ammo_type,
              9);

    EntityTemplate holding;
    auto* heldCost = holding.AddComponentAndUnremove<CostComponent>();
    Marker<CostComponent>::Write(*heldCost, 6);
    auto* heldTower = holding.AddComponentAndUnremove<Marrowlance::TowerComponent>();
    heldTower->ammo_type = 1;
    serializer.Pack(cost, e, world, holding);
    serializer.Pack(tower, e, world, holding);
    EXPECT_EQ(holding.GetComponents().size(), 2u);
    EXPECT_EQ(holding.FindComponent(HashOf<CostComponent>(), false), heldCost);
    EXPECT_EQ(ItemNames(*heldCost), (std::vector<std::string>{"crystal", "scrap"}));
    EXPECT_TRUE(heldCost->is_unique);
    EXPECT_EQ(heldTower->ammo_type, 9);
}

// The serializer table: entries at their ids (ids only asked for hold empty entries), the
// description-backed types found under both hashes with the description's as stored form, and the
// hash table in unsigned order.
TEST_F(GameComponentTemplates, EntriesByIdAndByHash) {
    World bare;
    bare.RegisterComponentManager<Marrowlance::AINonWaveMovevementComponent>(nullptr);
    bare.GetComponentForWrite<Marrowlance::TowerComponent>(Vant::Entity());
    bare.TouchComponentId<Marrowlance::UniqueShadowComponent>();
    bare.RegisterComponentManager<Marrowlance::FogOfWarSpacesComponent>(nullptr);
    const Vant::ComponentSerializer& table = bare.GetComponentSerializer();
    ASSERT_EQ(table.GetEntries().size(), 4u);
    for (std::size_t slot : {1u, 2u}) {
        const Vant::ComponentSerializer::Entry& entry = table.GetEntries()[slot];
        EXPECT_EQ(entry.componentId, -1);
        EXPECT_EQ(Vant::ToUint(entry.typeHash), 0u);
        EXPECT_FALSE(entry.pack || entry.unpack || entry.registerInStore);
        EXPECT_TRUE(entry.addedByWorld);
    }
    EXPECT_EQ(table.GetEntriesByHash().size(), 2u);
    EXPECT_EQ(table.GetComponentId(TypeHash(0x82262982u)), 3);
    EXPECT_EQ(table.GetEntryTypeHash(3), TypeHash(0x82262982u));

    bare.RegisterComponentManager<CostComponent>(nullptr);
    const std::int32_t cost = IdIn<CostComponent>(bare);
    EXPECT_EQ(cost, 4);
    EXPECT_EQ(table.GetComponentId(TypeHash(0xCB29FE29u)), cost);
    EXPECT_EQ(table.GetComponentId(TypeHash(0x5DA92E07u)), cost);
    EXPECT_EQ(table.GetEntryTypeHash(cost), TypeHash(0xCB29FE29u));
    EXPECT_TRUE(table.IsAddedByWorld(TypeHash(0xCB29FE29u)));
    EXPECT_FALSE(table.IsAddedByWorld(TypeHash(0x12345678u)));
    std::vector<std::uint32_t> order;
    for (const Vant::ComponentSerializer::HashEntry& element : table.GetEntriesByHash())
        order.push_back(Vant::ToUint(element.first));
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0x15A267A6u, 0x5DA92E07u, 0x82262982u, 0xCB29FE29u}));
}

// A snapshot of a world in which an id was only asked for (no manager, no entry) still gets every
// registered type, each description before its component, and packs the world's components; the
// snapshot's managers tell nobody.
TEST_F(GameComponentTemplates, SnapshotOfAWorldWithATouchedOnlyId) {
    World source;
    source.RegisterComponentManager<Marrowlance::TowerComponent>(nullptr);
    source.TouchComponentId<Marrowlance::UniqueShadowComponent>();
    source.RegisterComponentManager<CostComponent>(nullptr);
    source.RegisterComponentManager<Marrowlance::WeaponItemComponent>(nullptr);
    const Entity e = source.CreateEntity();
    source.AddComponent<CostComponent>(e, MakeCostDesc({"crystal"}, false));
    Marrowlance::WeaponItemDesc weapon;
    weapon.rarity = 2;
    weapon.stat_def_vec.resize(3);
    source.AddComponent<Marrowlance::WeaponItemComponent>(e, weapon);

    Vant::WorldSnapshot snapshot(source);
    std::vector<std::uint32_t> filed;
    for (const std::int32_t id : snapshot.GetRegistrationOrder()) {
        Vant::ComponentManagerBase* manager = snapshot.GetComponentManager(id);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetCreatedObservers().GetCount(), 0u);
        filed.push_back(Vant::ToUint(manager->GetTypeHash()));
    }
    EXPECT_EQ(filed, (std::vector<std::uint32_t>{Vant::ToUint(HashOf<Marrowlance::TowerComponent>()), 0xCB29FE29u,
                                                 0x5DA92E07u, 0xDBEF15BBu, 0x900F5379u}));

    snapshot.PackWorld();
    auto snapshotId = [&snapshot](TypeHash hash) {
        return static_cast<std::int32_t>(snapshot.GetComponentIdRegistry().GetOrAddId(hash));
    };
    const auto* packedCost = static_cast<const CostComponent*>(
        snapshot.GetComponent(e, snapshotId(HashOf<CostComponent>()), Vant::ComponentAccess::Read));
    ASSERT_NE(packedCost, nullptr);
    EXPECT_EQ(ItemNames(*packedCost), std::vector<std::string>{"crystal"});
    const auto* packedWeapon = static_cast<const Marrowlance::WeaponItemComponent*>(
        snapshot.GetComponent(e, snapshotId(HashOf<Marrowlance::WeaponItemComponent>()), Vant::ComponentAccess::Read));
    ASSERT_NE(packedWeapon, nullptr);
    EXPECT_EQ(packedWeapon->rarity, 2);
    EXPECT_EQ(packedWeapon->base_stat_vec.size(), 3u);
}

} // namespace GameComponentTemplatesTest
