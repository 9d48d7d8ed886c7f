#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/RegistrationHelpers.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

// Registrations take member offsets of derived classes, as the engine's do.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Game {

enum class Kind : std::int16_t { Small = 1, Large = 5 };

struct Stats {
    float health;
    int level;
};

class Unit : public Vant::SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(Unit)
    int id = 0;
    Stats stats{};
    Kind kind = Kind::Small;
};

class Tank : public Unit {
public:
    VANT_SELF_AWARE_TYPE(Tank)
    float armour = 0;
};

// Never registered.
class Ghost : public Unit {
public:
    VANT_SELF_AWARE_TYPE(Ghost)
};

class Shape : public Vant::SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(Shape)
    virtual float Area() const = 0;
};

struct GuiDef {};

struct Squad {
    Unit* leader = nullptr;
    Vant::SharedPtr<Unit> support;
    Vant::UniquePtr<Unit> reserve;
    Vant::Vector<Vant::UtfString> names;
    Vant::Map<Vant::UtfString, Vant::SharedPtr<Stats>> byName;
    Tank tank;
};

struct Spotted : Vant::EntityEventBase {
    int range = 0;
};

struct Strings {};

} // namespace Game

template <> struct Vant::EnumEntries<Game::Kind> {
    static constexpr EnumEntry kEntries[] = {{1, "Small"}, {5, "Large"}};
};

namespace {

using Vant::MakeTypeHash;
using Vant::PointerKind;
using Vant::TraitBits;
using Vant::Type;
using Vant::TypeFlags;
using Vant::TypeRegistrar;
using Vant::TypeRegistry;
using Vant::UtfString;

std::vector<std::string> g_ran;

void RegisterStats(TypeRegistry& registry) {
    g_ran.push_back("Stats");
    Type* type = registry.GetType<Game::Stats>();
    type->AddField<float>("health", offsetof(Game::Stats, health));
    type->AddField<int>("level", offsetof(Game::Stats, level));
}

void RegisterUnit(TypeRegistry& registry) {
    g_ran.push_back("Unit");
    Type* type = registry.GetType<Game::Unit>();
    type->AddField<int>("id", offsetof(Game::Unit, id));
    type->AddField<Game::Stats>("stats", offsetof(Game::Unit, stats));
    type->AddField<Game::Kind>("kind", offsetof(Game::Unit, kind));
}

void RegisterTank(TypeRegistry& registry) {
    g_ran.push_back("Tank");
    Type* type = registry.GetType<Game::Tank>();
    type->AddBase<Game::Unit>();
    type->AddField<float>("armour", offsetof(Game::Tank, armour));
}

void RegisterSquad(TypeRegistry& registry) {
    g_ran.push_back("Squad");
    Type* type = registry.GetType<Game::Squad>();
    type->AddField<Game::Unit*>("leader", offsetof(Game::Squad, leader));
    type->AddField<Vant::SharedPtr<Game::Unit>>("support", offsetof(Game::Squad, support));
    type->AddField<Vant::UniquePtr<Game::Unit>>("reserve", offsetof(Game::Squad, reserve));
    type->AddField<Vant::Vector<UtfString>>("names", offsetof(Game::Squad, names));
    type->AddField<Vant::Map<UtfString, Vant::SharedPtr<Game::Stats>>>("by_name", offsetof(Game::Squad, byName));
    type->AddField<Game::Tank>("tank", offsetof(Game::Squad, tank));
}

void RegisterSpotted(TypeRegistry& registry) {
    g_ran.push_back("Spotted");
    Type* type = Vant::GetEntityEventType<Game::Spotted>(registry);
    Vant::AddEntityEventArg<Vant::Entity>(*type, 1, 2, 0);
    Vant::AddEntityEventArg<int>(*type, 2, 2, offsetof(Game::Spotted, range));
}

class Registration : public ::testing::Test {
protected:
    void SetUp() override { g_ran.clear(); }

    void QueueAll() {
        // Queued in an order unrelated to the hashes.
        m_registrar.Add(Vant::TypeHashOf<Game::Squad>(), &RegisterSquad);
        m_registrar.Add(Vant::TypeHashOf<Game::Tank>(), &RegisterTank);
        m_registrar.Add(Vant::TypeHashOf<Game::Spotted>(), &RegisterSpotted);
        m_registrar.Add(Vant::TypeHashOf<Game::Unit>(), &RegisterUnit);
        m_registrar.Add(Vant::TypeHashOf<Game::Stats>(), &RegisterStats);
    }

    TypeRegistrar m_registrar;
    TypeRegistry m_registry;
};

TEST_F(Registration, RunsInAscendingUnsignedHashOrderOnce) {
    QueueAll();
    m_registrar.RunAll(m_registry);
    ASSERT_EQ(g_ran.size(), 5u);
    for (std::size_t i = 1; i < g_ran.size(); ++i)
        EXPECT_LT(Vant::ToUint(MakeTypeHash(g_ran[i - 1].c_str())), Vant::ToUint(MakeTypeHash(g_ran[i].c_str())));
    EXPECT_TRUE(m_registrar.IsDone());

    m_registrar.RunAll(m_registry);
    EXPECT_EQ(g_ran.size(), 5u);
    // Queued after the run: kept, never run.
    EXPECT_FALSE(m_registrar.Add(MakeTypeHash("Late"), &RegisterStats));
    m_registrar.RunAll(m_registry);
    EXPECT_EQ(g_ran.size(), 5u);
}

void RanInt(TypeRegistry&) { g_ran.push_back("int"); }
void RanInt64(TypeRegistry&) { g_ran.push_back("int64"); }
void RanOther(TypeRegistry&) { g_ran.push_back("other"); }

TEST_F(Registration, FirstQueuedPerHashWinsAndTopBitHashesRunLast) {
    EXPECT_FALSE(m_registrar.Add(MakeTypeHash("int"), &RanInt));
    EXPECT_FALSE(m_registrar.Add(MakeTypeHash("int64"), &RanInt64));
    EXPECT_TRUE(m_registrar.Add(MakeTypeHash("int"), &RanOther));
    EXPECT_EQ(m_registrar.GetEntries().size(), 2u);
    // The slot of a queued hash is the queued function.
    EXPECT_EQ(m_registrar.Slot(MakeTypeHash("int")), &RanInt);
    m_registrar.RunAll(m_registry);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"int64", "int"}));
}

TEST_F(Registration, TypesBuiltEarlyGetTheirFieldsWhenTheirFunctionRuns) {
    QueueAll();
    // Built on demand before the pass, without fields.
    Type* early = m_registry.GetType<Game::Unit>();
    EXPECT_TRUE(early->GetFields().empty());
    m_registrar.RunAll(m_registry);
    EXPECT_EQ(m_registry.GetType<Game::Unit>(), early);
    EXPECT_EQ(early->GetFields().size(), 3u);
    // A registration run again adds nothing.
    RegisterUnit(m_registry);
    EXPECT_EQ(early->GetFields().size(), 3u);
}

TEST_F(Registration, TheHierarchyIsWalkedFieldByField) {
    QueueAll();
    m_registrar.RunAll(m_registry);

    Type* squad = m_registry.FindTypeByName("Squad");
    ASSERT_NE(squad, nullptr);
    // The flag arrives with the next lookup through the registering path.
    EXPECT_FALSE(squad->HasFlags(TypeFlags::HasFields));
    EXPECT_EQ(m_registry.GetType<Game::Squad>(), squad);
    EXPECT_TRUE(squad->HasFlags(TypeFlags::HasFields | TypeFlags::Composite));
    struct Expected {
        const char* field;
        const char* type;
        PointerKind kind;
        std::size_t offset;
    };
    const Expected expected[] = {
        {"leader", "Unit", PointerKind::Raw, offsetof(Game::Squad, leader)},
        {"support", "Unit", PointerKind::Shared, offsetof(Game::Squad, support)},
        {"reserve", "Unit", PointerKind::Unique, offsetof(Game::Squad, reserve)},
        {"names", "Vector_String", PointerKind::None, offsetof(Game::Squad, names)},
        {"by_name", "Map_StringStats2", PointerKind::None, offsetof(Game::Squad, byName)},
        {"tank", "Tank", PointerKind::None, offsetof(Game::Squad, tank)},
    };
    ASSERT_EQ(squad->GetFields().size(), 6u);
    for (const Expected& e : expected) {
        const Vant::Field* field = squad->FindField(e.field);
        ASSERT_NE(field, nullptr) << e.field;
        EXPECT_STREQ(field->GetType()->GetName(), e.type);
        EXPECT_EQ(field->GetType(), m_registry.FindTypeByName(e.type));
        EXPECT_EQ(field->GetPointerKind(), e.kind) << e.field;
        EXPECT_EQ(field->GetOffset(), static_cast<std::int64_t>(e.offset)) << e.field;
    }
    // Containers are composite records that reach their elements through their accessor.
    Type* names = m_registry.FindTypeByName("Vector_String");
    EXPECT_EQ(names->GetFlags(), TypeFlags::Composite);
    ASSERT_NE(names->GetAccessor(), nullptr);
    EXPECT_EQ(names->GetAccessor()->GetElementType(nullptr), m_registry.FindTypeByName("String"));
    EXPECT_EQ(names->GetSize(), sizeof(Vant::Vector<UtfString>));

    // The tank: own field, then its base's, down to the nested struct and the enumeration.
    Type* tank = m_registry.FindTypeByName("Tank");
    EXPECT_EQ(tank->GetBase(), m_registry.FindTypeByName("Unit"));
    EXPECT_TRUE(tank->GetBase()->HasFlags(TypeFlags::HasDerived | TypeFlags::SelfAware));
    EXPECT_EQ(tank->GetFlags() & (TypeFlags::SelfAware | TypeFlags::Composite), 0x42u);
    EXPECT_EQ(tank->GetTraits(), TraitBits::HasVTable | TraitBits::DefaultConstructible);
    const Vant::Field* stats = tank->FindField("stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_NE(stats->GetType()->FindField("level"), nullptr);
    const Type* kind = tank->FindField("kind")->GetType();
    EXPECT_EQ(kind->GetEnumInfo().GetUnderlyingType(), m_registry.FindTypeByName("short"));
    EXPECT_EQ(kind->GetEnumInfo().GetCount(), 2u);

    // A walk through values: the pointee of each pointer-held field.
    Game::Squad value;
    Game::Tank leader;
    leader.stats.level = 9;
    value.leader = &leader;
    value.tank.armour = 2.5f;
    Vant::TypeInstance instance(squad, &value);
    Vant::TypeInstance level = instance.GetField("leader").GetField("stats").GetField("level");
    ASSERT_FALSE(level.IsNull());
    EXPECT_EQ(*static_cast<int*>(level.GetData()), 9);
    EXPECT_EQ(*static_cast<float*>(instance.GetField("tank").GetField("armour").GetData()), 2.5f);
    EXPECT_TRUE(instance.GetField("support").GetField("id").IsNull());
    EXPECT_TRUE(instance.GetField("missing").IsNull());
}

TEST_F(Registration, EntityEventsNameTheirArgumentsByPosition) {
    EXPECT_STREQ(Vant::GetEntityEventArgName(1, 1), "argName");
    EXPECT_STREQ(Vant::GetEntityEventArgName(1, 3), "argName1");
    EXPECT_STREQ(Vant::GetEntityEventArgName(3, 3), "argName3");
    EXPECT_EQ(Vant::GetEntityEventArgName(0, 3), nullptr);
    EXPECT_EQ(Vant::GetEntityEventArgName(4, 3), nullptr);

    QueueAll();
    m_registrar.RunAll(m_registry);
    RegisterSpotted(m_registry);
    Type* spotted = m_registry.FindTypeByName("Spotted");
    Type* base = m_registry.FindType(MakeTypeHash("EntityEventBase"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(Vant::ToUint(base->GetHash()), 0x40D6A51Bu);
    EXPECT_TRUE(base->GetFields().empty());
    EXPECT_TRUE(base->HasFlags(TypeFlags::HasDerived));
    EXPECT_FALSE(spotted->HasFlags(TypeFlags::SelfAware));
    EXPECT_EQ(spotted->GetBase(), base);
    ASSERT_EQ(spotted->GetFields().size(), 2u);
    EXPECT_EQ(spotted->FindField("argName1")->GetOffset(), 0);
    EXPECT_STREQ(spotted->FindField("argName1")->GetType()->GetName(), "Entity");
    EXPECT_EQ(spotted->FindField("argName2")->GetType(), m_registry.FindTypeByName("int"));
    // The entity handle defaults to the invalid one.
    alignas(Game::Spotted) unsigned char storage[sizeof(Game::Spotted)];
    spotted->Construct(storage);
    EXPECT_FALSE(reinterpret_cast<Game::Spotted*>(storage)->GetEntity().IsValid());
    spotted->Destroy(storage);
}

TEST(ComposedNames, ContainersFollowTheNamingRules) {
    using Vant::TypeName;
    using Vant::UtfString;
    EXPECT_EQ(TypeName<Vant::Vector<UtfString>>::View(), "Vector_String");
    EXPECT_EQ((TypeName<Vant::Map<UtfString, Vant::SharedPtr<Game::GuiDef>>>::View()), "Map_StringGuiDef2");
    EXPECT_EQ((TypeName<Vant::FlatMap<UtfString, Game::GuiDef*>>::View()), "FlatMap_StringGuiDef1");
    EXPECT_EQ((TypeName<Vant::UnorderedMap<UtfString, Vant::UniquePtr<Game::GuiDef>>>::View()),
              "UnorderedMap_StringGuiDef4");
    EXPECT_EQ(Vant::ToUint(Vant::TypeHashOf<Vant::FlatMap<UtfString, UtfString>>()), 0xAAAA75DDu);
    EXPECT_EQ(Vant::ToUint(Vant::TypeHashOf<Vant::SmallVector<unsigned, 4>>()), 0x7150A928u);
    EXPECT_EQ(TypeName<Vant::Optional<Vant::StringHash>>::View(), "Optional_StringHash");
    EXPECT_EQ(TypeName<Vant::Vector<Vant::Vector<Vant::StringHash>>>::View(), "Vector_Vector_StringHash");
    EXPECT_EQ((Vant::MapEntryName<Vant::IdString, float>::View()), "Pair_IdString_float");
    EXPECT_EQ((Vant::MapEntryName<UtfString, UtfString>::View()), "Pair_String_String");
    EXPECT_EQ(TypeName<Vant::Vector<Vant::TypeHash>>::View(), "Vector_TypeHash");
}

TEST(StringTypes, TheThreeStringTypesStayPlainValues) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    for (const char* name : {"String", "NarrowString", "IdString"}) {
        Type* type = registry.FindTypeByName(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_FALSE(type->IsComposite()) << name;
        EXPECT_EQ(type->GetTraits(), TraitBits::DefaultConstructible) << name;
    }
    EXPECT_TRUE(registry.FindTypeByName("StringHash")->IsComposite());
    EXPECT_TRUE(registry.GetType<Game::Strings>()->IsComposite());

    Type* text = registry.FindTypeByName("String");
    UtfString a("same text, long enough for the heap"), b("same text, long enough for the heap"), c("other");
    EXPECT_EQ(text->Compare(&a, &b), 0);
    EXPECT_NE(text->Compare(&a, &c), 0);
    Type* narrow = registry.FindTypeByName("NarrowString");
    Vant::NarrowString x("abc"), y("abd");
    EXPECT_LT(narrow->Compare(&x, &y), 0);
    EXPECT_EQ(narrow->Compare(&x, &x), 0);
}

TEST(SelfAware, ObjectsReportTheirTypeAndTheLookupFollowsIt) {
    TypeRegistry registry;
    Game::Tank tank;
    const Game::Unit& asUnit = tank;
    EXPECT_STREQ(asUnit.GetTypeName(), "Tank");
    EXPECT_EQ(asUnit.GetTypeHash(), MakeTypeHash("Tank"));

    // The reported hash must be registered: otherwise there is no answer, not the static record.
    EXPECT_EQ(Vant::FindDynamicType(asUnit, registry), nullptr);
    Type* tankType = registry.GetType<Game::Tank>();
    EXPECT_EQ(Vant::FindDynamicType(asUnit, registry), tankType);
    Game::Ghost ghost;
    EXPECT_EQ(Vant::FindDynamicType<Game::Unit>(ghost, registry), nullptr);
    // Not self-aware: the static record.
    Game::Stats stats{};
    EXPECT_EQ(Vant::FindDynamicType(stats, registry), registry.GetType<Game::Stats>());

    // Abstract self-aware classes: no default construction.
    Type* shape = registry.GetType<Game::Shape>();
    EXPECT_EQ(shape->GetTraits(), TraitBits::HasVTable);
    EXPECT_EQ(shape->GetFlags(), 0x42u);
}

TEST(SelfAware, CompareTellsDynamicTypesApart) {
    TypeRegistry registry;
    RegisterStats(registry);
    RegisterUnit(registry);
    RegisterTank(registry);
    RegisterSquad(registry);
    Type* squad = registry.GetType<Game::Squad>();
    Game::Squad a, b;
    Game::Tank tank;
    Game::Unit unit;
    a.leader = &tank;
    b.leader = &unit;
    EXPECT_EQ(squad->Compare(&a, &b), 1);
    Game::Tank other;
    b.leader = &other;
    // Same dynamic type: the leaders compare equal on their own, and the squads then differ only
    // through "names", a container, which is never judged equal.
    EXPECT_EQ(registry.FindTypeByName("Tank")->Compare(&tank, &other), 0);
    EXPECT_EQ(squad->Compare(&a, &b), 1);
    other.armour = 1;
    EXPECT_NE(registry.FindTypeByName("Tank")->Compare(&tank, &other), 0);
}

TEST(EnumEntries, DataFileNamesReplaceTheBuiltInOnes) {
    TypeRegistry registry;
    Vant::NamedValueList names;
    names.push_back({UtfString("small"), Vant::PrimitiveValue(1)});
    names.push_back({UtfString("large"), Vant::PrimitiveValue(5)});
    EXPECT_TRUE(Vant::RegisterEnumEntries<Game::Kind>(registry, std::move(names)));
    const Vant::EnumInfo& info = registry.FindTypeByName("Kind")->GetEnumInfo();
    ASSERT_EQ(info.GetCount(), 2u);
    std::int16_t five = 5;
    EXPECT_EQ(info.FindNameByValue(&five), Vant::UtfStringView("large"));
    EXPECT_EQ(info.FindValueByName("Large"), nullptr);
    // An empty list keeps the entries.
    EXPECT_TRUE(Vant::RegisterEnumEntries<Game::Kind>(registry, Vant::NamedValueList()));
    EXPECT_EQ(info.GetCount(), 2u);
}

TEST(TypeInstanceHolder, OwnsCopiesAndComparesByTypeHash) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    Type* text = registry.FindTypeByName("String");
    Vant::TypeInstanceHolder holder(*text);
    *static_cast<UtfString*>(holder.GetData()) = "a value long enough for its own buffer";
    Vant::TypeInstanceHolder copy(holder);
    ASSERT_NE(copy.GetData(), holder.GetData());
    EXPECT_EQ(*static_cast<UtfString*>(copy.GetData()), "a value long enough for its own buffer");
    EXPECT_EQ(copy, holder);

    Vant::TypeInstanceHolder empty;
    EXPECT_EQ(empty.GetTypeHash(), Vant::TypeInstanceHolder::kEmptyHash);
    EXPECT_NE(empty, holder);
    Vant::TypeInstanceHolder number(*registry.FindTypeByName("int"));
    EXPECT_NE(number, holder);
    // Adopting another value destroys the old one through its own type.
    copy = number;
    EXPECT_EQ(copy.GetTypeHash(), MakeTypeHash("int"));
    EXPECT_EQ(*static_cast<int*>(copy.GetData()), 0);
    copy = std::move(holder);
    EXPECT_TRUE(holder.IsEmpty());
    EXPECT_EQ(*static_cast<UtfString*>(copy.GetData()), "a value long enough for its own buffer");
}

TEST(TypeRegistrar, LuaBindingsAreKeptInQueuingOrder) {
    TypeRegistrar registrar;
    auto bind = [](lua_State*) {};
    registrar.AddLuaBinding(MakeTypeHash("B"), bind);
    registrar.AddLuaBinding(MakeTypeHash("A"), bind);
    ASSERT_EQ(registrar.GetLuaBindings().size(), 2u);
    EXPECT_EQ(registrar.GetLuaBindings()[0].hash, MakeTypeHash("B"));
    // The process table exists and holds the queued static registrations.
    TypeRegistrar* process = TypeRegistrar::GetInstance();
    EXPECT_EQ(process, TypeRegistrar::GetInstance());
    auto queued = [process](Vant::TypeHash hash) {
        for (const TypeRegistrar::Entry& entry : process->GetEntries())
            if (entry.hash == hash)
                return true;
        return false;
    };
    EXPECT_TRUE(queued(MakeTypeHash("EntityEventBase")));
    EXPECT_TRUE(queued(Vant::kStringTypesRegistrationKey));
}

// Static registrations link themselves in; the process table takes them over, first one winning.
void FirstStatic(TypeRegistry&) {}
void SecondStatic(TypeRegistry&) {}
struct StaticallyQueued {};
VANT_QUEUE_TYPE_REGISTRATION(StaticallyQueued, &FirstStatic);
VANT_QUEUE_TYPE_REGISTRATION(StaticallyQueued, &SecondStatic);

TEST(TypeRegistrar, StaticRegistrationsReachTheProcessTableFirstWins) {
    TypeRegistrar* process = TypeRegistrar::GetInstance();
    int found = 0;
    for (const TypeRegistrar::Entry& entry : process->GetEntries())
        if (entry.hash == MakeTypeHash("StaticallyQueued")) {
            ++found;
            EXPECT_EQ(entry.function, &FirstStatic);
        }
    EXPECT_EQ(found, 1);
    const auto& entries = process->GetEntries();
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(Vant::ToUint(entries[i - 1].hash), Vant::ToUint(entries[i].hash));
}

} // namespace
