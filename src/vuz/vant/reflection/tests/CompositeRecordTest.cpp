#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/event/EventObserver.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/DurationNames.h"
#include "vuz/vant/reflection/HashIdString.h"
#include "vuz/vant/reflection/NullOnCopyPointer.h"
#include "vuz/vant/reflection/RegistrationHelpers.h"
#include "vuz/vant/reflection/SerializerHooks.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Game {

struct Ping {
    int strength = 0;
};

struct Pong {
    Vant::UtfString reply;
};

struct Movement {
    float speed = 0;
};

struct Mesh {};

// Stands in for a resource handle type: a name hash and the resolved object.
struct MeshHandle {
    std::uint32_t nameHash = 0;
    Mesh* resolved = nullptr;
};

} // namespace Game

namespace {

using Vant::Serializer;
using Vant::Type;
using Vant::TypeFlags;
using Vant::TypeRegistry;
using Vant::UtfString;

// The serializer is not linked into these tests: its entry points are played by recorders, and the
// archive they receive is never looked at.
struct Call {
    std::string name;
    const void* value;
    const Type* type;
};
std::vector<Call> g_calls;

bool RecordNamedValue(Serializer&, const char* name, void* value, const Type& type) {
    g_calls.push_back({name, value, &type});
    // Reading: the "archive" holds 3 and -1.
    if (type.GetHash() == Vant::MakeTypeHash("short"))
        *static_cast<short*>(value) = name == std::string("first") ? 3 : -1;
    return false;
}

bool RecordTypeSerializer(Serializer&, void* value, const char* name, const Type& type) {
    g_calls.push_back({name, value, &type});
    return true;
}

// Lends the recorders for one test and takes them back.
class SerializerEntryPoints : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        m_saved = Vant::GetSerializerHooks();
        // A linked serializer lends its entry points at start-up; these tests lend their own.
        Vant::GetSerializerHooks() = Vant::SerializerHooks();
    }
    void TearDown() override { Vant::GetSerializerHooks() = m_saved; }

    static Serializer& Archive() {
        static int placeholder;
        return *reinterpret_cast<Serializer*>(&placeholder);
    }

    Vant::SerializerHooks m_saved;
};

TEST_F(SerializerEntryPoints, APlainPairSerializesFirstThenSecond) {
    TypeRegistry registry;
    Type* type = registry.GetType<std::pair<short, short>>();
    EXPECT_STREQ(type->GetName(), "Pair_shortshort");
    EXPECT_EQ(Vant::ToUint(type->GetHash()), 0x15E51306u);
    EXPECT_EQ(type->GetAccessor(), nullptr);
    EXPECT_TRUE(type->GetFields().empty());
    EXPECT_EQ(type->GetFlags(), TypeFlags::Composite);
    EXPECT_EQ(type->GetSize(), 4u);
    EXPECT_EQ(type->GetAlignment(), 2u);
    ASSERT_NE(type->GetCustomSerializer(), nullptr);

    std::pair<short, short> pair{0, 0};
    // Without a serializer's entry point the pair is not handled.
    EXPECT_FALSE(type->GetCustomSerializer()(Archive(), &pair, "pair", *type));
    EXPECT_TRUE(g_calls.empty());

    Vant::GetSerializerHooks().serializeNamed = &RecordNamedValue;
    EXPECT_TRUE(type->GetCustomSerializer()(Archive(), &pair, "pair", *type));
    ASSERT_EQ(g_calls.size(), 2u);
    Type* shortType = registry.FindTypeByName("short");
    EXPECT_EQ(g_calls[0].name, "first");
    EXPECT_EQ(g_calls[0].value, &pair.first);
    EXPECT_EQ(g_calls[0].type, shortType);
    EXPECT_EQ(g_calls[1].name, "second");
    EXPECT_EQ(g_calls[1].value, &pair.second);
    EXPECT_EQ(g_calls[1].type, shortType);
    EXPECT_EQ(pair, (std::pair<short, short>(3, -1)));

    // Every plain pair gets its own serializer of the same form; members may be records of their own.
    Vant::RegisterStringTypes(registry);
    Type* strings = registry.GetType<std::pair<UtfString, Vant::IdString>>();
    EXPECT_STREQ(strings->GetName(), "Pair_StringIdString");
    g_calls.clear();
    std::pair<UtfString, Vant::IdString> named;
    EXPECT_TRUE(strings->GetCustomSerializer()(Archive(), &named, "named", *strings));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].type, registry.FindTypeByName("String"));
    EXPECT_EQ(g_calls[1].type, registry.FindTypeByName("IdString"));
}

TEST_F(SerializerEntryPoints, AHashedNameIsASingleValueDerivedFromIdString) {
    // Queued for the start-up pass under its own hash.
    const auto& entries = Vant::TypeRegistrar::GetInstance()->GetEntries();
    const Vant::TypeHash hash = Vant::TypeHashOf<Vant::HashIdString>();
    auto queued = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.hash == hash; });
    ASSERT_NE(queued, entries.end());
    EXPECT_EQ(queued->function, &Vant::RegisterHashIdString);

    TypeRegistry registry;
    Vant::RegisterHashIdString(registry);
    Type* type = registry.FindTypeByName("HashIdString");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetBase(), registry.FindTypeByName("IdString"));
    EXPECT_TRUE(type->HasFlags(TypeFlags::SingleValue));
    EXPECT_TRUE(type->GetBase()->HasFlags(TypeFlags::HasDerived));
    EXPECT_EQ(type->GetSize(), 4u);
    ASSERT_NE(type->GetCustomSerializer(), nullptr);

    Vant::HashIdString name(0xABCDu);
    EXPECT_FALSE(type->GetCustomSerializer()(Archive(), &name, "id", *type));
    Vant::GetSerializerHooks().hashIdString = &RecordTypeSerializer;
    EXPECT_TRUE(type->GetCustomSerializer()(Archive(), &name, "id", *type));
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].name, "id");
    EXPECT_EQ(g_calls[0].value, &name);
    EXPECT_EQ(g_calls[0].type, type);
}

TEST(CompositeRecords, AnEventObserverIsReflectedThroughItsQueueOfEvents) {
    TypeRegistry registry;
    Vant::RegisterStringTypes(registry);
    using Observer = Vant::EventObserver<Game::Ping, Game::Pong>;
    Type* type = Vant::RegisterEventObserverType<Observer>(registry);
    EXPECT_STREQ(type->GetName(), "EventObserver_PingPong");
    EXPECT_EQ(type->GetAccessor(), nullptr);
    ASSERT_EQ(type->GetFields().size(), 1u);
    const Vant::Field* events = type->FindField("events");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetOffset(), 0);
    EXPECT_STREQ(events->GetType()->GetName(), "Deque_Variant_PingPong");

    // Events collected by the observer are walked, and refilled, through the queue's accessors.
    Observer observer;
    Game::Ping ping{7};
    Game::Pong pong{UtfString("back")};
    observer.Appender<Game::Ping>()(ping);
    observer.Appender<Game::Pong>()(pong);
    void* queue = events->GetValuePtr(&observer);
    Vant::ContainerAccessor* deque = events->GetType()->GetAccessor();
    ASSERT_EQ(deque->GetSize(queue), 2u);
    Type* variantType = deque->GetElementType(nullptr);
    EXPECT_STREQ(variantType->GetName(), "Variant_PingPong");
    Vant::ContainerAccessor* variant = variantType->GetAccessor();
    void* first = deque->GetElement(queue, 0);
    void* second = deque->GetElement(queue, 1);
    EXPECT_EQ(variant->GetElementType(first), registry.FindTypeByName("Ping"));
    EXPECT_EQ(static_cast<Game::Ping*>(variant->GetElement(first, 0))->strength, 7);
    EXPECT_EQ(variant->GetElementType(second), registry.FindTypeByName("Pong"));
    EXPECT_EQ(static_cast<Game::Pong*>(variant->GetElement(second, 0))->reply, UtfString("back"));

    deque->Clear(queue);
    void* added = deque->AppendNew(queue, variantType);
    void* value = variant->AppendNew(added, registry.FindTypeByName("Pong"));
    static_cast<Game::Pong*>(value)->reply = UtfString("restored after a load");
    deque->Insert(queue, added, variantType);
    std::vector<UtfString> replies;
    int pings = 0;
    observer.Drain([&](auto& event) {
        if constexpr (std::is_same_v<std::decay_t<decltype(event)>, Game::Pong>)
            replies.push_back(event.reply);
        else
            ++pings;
    });
    EXPECT_EQ(pings, 0);
    EXPECT_EQ(replies, std::vector<UtfString>{UtfString("restored after a load")});
}

TEST(CompositeRecords, AResourceHandleTypeIsASingleValueWithTheSerializerGiven) {
    EXPECT_EQ(Vant::TypeName<Vant::ResourceHandle<Game::Mesh>>::View(), "ResourceHandle_Mesh");
    EXPECT_EQ(Vant::TypeName<Vant::Vector<Vant::ResourceHandle<Game::Mesh>>>::View(), "Vector_ResourceHandle_Mesh");

    TypeRegistry registry;
    Type* type = Vant::RegisterResourceHandleType<Game::MeshHandle>(registry, &RecordTypeSerializer);
    EXPECT_STREQ(type->GetName(), "MeshHandle");
    EXPECT_TRUE(type->HasFlags(TypeFlags::SingleValue | TypeFlags::Composite));
    EXPECT_EQ(type->GetCustomSerializer(), &RecordTypeSerializer);
    EXPECT_EQ(type->GetAccessor(), nullptr);
    EXPECT_TRUE(type->GetFields().empty());
    EXPECT_EQ(Vant::RegisterResourceHandleType<Game::MeshHandle>(registry, &RecordTypeSerializer), type);
}

TEST(CompositeRecords, ANullOnCopyPointerIsNeverSharedByACopy) {
    TypeRegistry registry;
    Type* type = registry.GetType<Vant::NullOnCopyPointer<Game::Movement>>();
    EXPECT_STREQ(type->GetName(), "NullOnCopyPointer_Movement");
    EXPECT_EQ(type->GetAccessor(), nullptr);
    EXPECT_EQ(type->GetTraits(), 0u);
    // Only the pointer is reflected, not what it points at.
    EXPECT_EQ(registry.FindTypeByName("Movement"), nullptr);

    Game::Movement movement;
    Vant::NullOnCopyPointer<Game::Movement> source(&movement);
    alignas(Vant::NullOnCopyPointer<Game::Movement>) unsigned char copy[sizeof(source)];
    alignas(Vant::NullOnCopyPointer<Game::Movement>) unsigned char moved[sizeof(source)];
    type->CopyConstruct(copy, &source);
    EXPECT_EQ(reinterpret_cast<Vant::NullOnCopyPointer<Game::Movement>*>(copy)->Get(), nullptr);
    EXPECT_EQ(source.Get(), &movement);
    type->MoveConstruct(moved, &source);
    EXPECT_EQ(reinterpret_cast<Vant::NullOnCopyPointer<Game::Movement>*>(moved)->Get(), &movement);
    EXPECT_EQ(source.Get(), nullptr);
    type->Destroy(moved);
    type->Destroy(copy);
}

TEST(CompositeRecordsDeathTest, ANullOnCopyPointerCannotBeMadeByReflection) {
    TypeRegistry registry;
    Type* type = registry.GetType<Vant::NullOnCopyPointer<Game::Movement>>();
    alignas(Vant::NullOnCopyPointer<Game::Movement>) unsigned char storage[sizeof(void*)];
    EXPECT_DEATH(type->Construct(storage), "type: `NullOnCopyPointer_Movement` is not DEFAULT constructible");
}

TEST(CompositeRecords, DurationsAreDescribedByThePrimitiveOfTheirCount) {
    TypeRegistry registry;
    struct Row {
        Type* type;
        const char* name;
    };
    const Row rows[] = {
        {registry.GetType<std::chrono::microseconds>(), "int64"},
        {registry.GetType<std::chrono::milliseconds>(), "int64"},
        {registry.GetType<std::chrono::duration<int, std::ratio<60>>>(), "int"},
    };
    const std::size_t primitives = registry.GetTypeCount();
    for (const Row& row : rows) {
        EXPECT_EQ(row.type, registry.FindTypeByName(row.name)) << row.name;
        EXPECT_FALSE(row.type->IsComposite()) << row.name;
    }
    EXPECT_EQ(registry.GetTypeCount(), primitives);
}

} // namespace
