#pragma once

// A reflected world of every kind of value the serializers handle, shared by the serializer tests,
// the text archive fuzz target and the serializer benchmark. Registered into a registry of the
// caller's, so each user keeps its records apart.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Deque.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/FlatSet.h"
#include "vuz/vant/compat/List.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Set.h"
#include "vuz/vant/compat/SmallVector.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/UnorderedSet.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/HashIdString.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/DatabaseSerialization.h"
#include "vuz/vant/serialization/RandomSerialization.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

// The members make these types non-standard-layout; none has a virtual base, so the offsets are exact.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace SerializerWorld {

enum class Mood : std::int16_t { Calm = 0, Angry = -3, Sleepy = 7 };
// Reflected without entries: its width picks the integer.
enum class Layer : std::uint8_t { Ground = 0, Air = 200 };

} // namespace SerializerWorld

template <> struct Vant::EnumEntries<SerializerWorld::Mood> {
    static constexpr EnumEntry kEntries[] = {{0, "Calm"}, {-3, "Angry"}, {7, "Sleepy"}};
};

namespace SerializerWorld {

struct Inner {
    int count = 0;
    Vant::UtfString label;
};

class Shape : public Vant::SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(Shape)
    float x = 0.0f;
};

class Circle : public Shape {
public:
    VANT_SELF_AWARE_TYPE(Circle)
    float radius = 0.0f;
};

class Square : public Shape {
public:
    VANT_SELF_AWARE_TYPE(Square)
    Vant::Vector<int> corners;
    Vant::UtfString tag;
};

// Known to the program but never registered.
class Hexagon : public Shape {
public:
    VANT_SELF_AWARE_TYPE(Hexagon)
};

struct World {
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // The plain pointer's object is made by the reader on the allocator core.
    ~World() { Vant::DeleteThroughAllocator(Vant::GetAllocatorCore(), raw); }

    bool flag = false;
    char letter = 'a';
    signed char tiny = 0;
    unsigned char byte = 0;
    short shortNumber = 0;
    unsigned short shortUnsigned = 0;
    int number = 0;
    unsigned int numberUnsigned = 0;
    std::int64_t large = 0;
    std::uint64_t largeUnsigned = 0;
    float real = 0.0f;
    double precise = 0.0;
    wchar_t glyph = 0;
    Vant::UtfString text;
    Vant::NarrowString narrow;
    Vant::IdString id;
    Mood mood = Mood::Calm;
    Layer layer = Layer::Ground;
    Inner inner;
    // Inline: its fields stand in the world's own entry.
    Inner header;
    int cache = 0; // not serialized

    Vant::Vector<int> numbers;
    Vant::Vector<Vant::UtfString> words;
    llvm::SmallVector<Inner, 2> inners;
    Vant::Deque<float> queue;
    Vant::List<Vant::UtfString> list;
    Vant::Set<int> ordered;
    Vant::FlatSet<Vant::UtfString> flat;
    Vant::UnorderedSet<int> hashed;
    Vant::Vector<Vant::Vector<int>> nested;
    Vant::Map<Vant::UtfString, int> byName;
    Vant::FlatMap<int, Vant::UtfString> byId;
    Vant::UnorderedMap<Vant::UtfString, Vant::SharedPtr<Shape>> shapeByName;
    Vant::Optional<int> maybe;
    Vant::Optional<Inner> maybeInner;
    Vant::Variant<int, Vant::UtfString, Inner> choice;
    Vant::Vector<Vant::Variant<int, Vant::UtfString, Inner>> choices;

    Vant::SharedPtr<Shape> shared;
    Vant::UniquePtr<Shape> unique;
    Shape* raw = nullptr;
    Vant::SharedPtr<Shape> none;
    Vant::Vector<Vant::SharedPtr<Shape>> shapes;
    Vant::Vector<Vant::UniquePtr<Shape>> owned;

    Vant::Vector<unsigned char> bytes;
    Vant::Vector<Vant::Vector<unsigned char>> blocks;
    std::pair<short, short> cell{0, 0};
    Vant::HashIdString material;
    Vant::Vector<Vant::HashIdString> materials;
    Vant::Random rng;
    // Written by a field serializer of its own, each word a key.
    Vant::Vector<Vant::UtfString> keywords;
    Vant::Database database;
};

// The string-list form of data files: each word a key of the field's entry, values ignored. Other
// archives take the list as it is.
inline bool SerializeKeywords(Vant::Serializer& serializer, void* value, const char* name, const Vant::Field& field) {
    auto& words = *static_cast<Vant::Vector<Vant::UtfString>*>(value);
    if (serializer.GetTypeHash() != Vant::MakeTypeHash("TextSerializer")) {
        serializer.SerializeValue(*field.GetType(), name, value);
        return true;
    }
    if (!serializer.IsReading()) {
        serializer.BeginScope(name);
        for (const Vant::UtfString& word : words) {
            serializer.BeginScope(word.c_str());
            serializer.EndScope(word.c_str());
        }
        serializer.EndScope(name);
        return true;
    }
    if (!serializer.BeginScope(name))
        return true;
    words.clear();
    auto& text = static_cast<Vant::TextSerializer&>(serializer);
    while (const char* key = text.PeekChildKey()) {
        Vant::UtfString word(key);
        // A key with a zero byte cannot be named: stop rather than peek at it for ever.
        if (!serializer.BeginScope(word.c_str()))
            break;
        serializer.EndScope(word.c_str());
        words.push_back(word);
    }
    serializer.EndScope(name);
    return true;
}

inline void RegisterWorldTypes(Vant::TypeRegistry& registry) {
    using Vant::Type;
    Vant::RegisterStringTypes(registry);
    Vant::RegisterHashIdString(registry);
    Vant::RegisterRandomType(registry);
    Vant::RegisterDatabaseTypes(registry);

    Type* inner = registry.GetType<Inner>();
    inner->AddField<int>("count", offsetof(Inner, count));
    inner->AddField<Vant::UtfString>("label", offsetof(Inner, label));

    Type* shape = registry.GetType<Shape>();
    shape->AddField<float>("x", offsetof(Shape, x));
    Type* circle = registry.GetType<Circle>();
    circle->AddBase<Shape>();
    circle->AddField<float>("radius", offsetof(Circle, radius));
    Type* square = registry.GetType<Square>();
    square->AddBase<Shape>();
    square->AddField<Vant::Vector<int>>("corners", offsetof(Square, corners));
    square->AddField<Vant::UtfString>("tag", offsetof(Square, tag));

    Type* world = registry.GetType<World>();
#define WORLD_FIELD(member) world->AddField<decltype(World::member)>(#member, offsetof(World, member))
    WORLD_FIELD(flag);
    WORLD_FIELD(letter);
    WORLD_FIELD(tiny);
    WORLD_FIELD(byte);
    WORLD_FIELD(shortNumber);
    WORLD_FIELD(shortUnsigned);
    WORLD_FIELD(number);
    WORLD_FIELD(numberUnsigned);
    WORLD_FIELD(large);
    WORLD_FIELD(largeUnsigned);
    WORLD_FIELD(real);
    WORLD_FIELD(precise);
    WORLD_FIELD(glyph);
    WORLD_FIELD(text);
    WORLD_FIELD(narrow);
    WORLD_FIELD(id);
    WORLD_FIELD(mood);
    WORLD_FIELD(layer);
    WORLD_FIELD(inner);
    WORLD_FIELD(header).AddFlags(Vant::FieldFlags::Inline);
    WORLD_FIELD(cache).AddFlags(Vant::FieldFlags::NotSerialized);
    WORLD_FIELD(numbers);
    WORLD_FIELD(words);
    WORLD_FIELD(inners);
    WORLD_FIELD(queue);
    WORLD_FIELD(list);
    WORLD_FIELD(ordered);
    WORLD_FIELD(flat);
    WORLD_FIELD(hashed);
    WORLD_FIELD(nested);
    WORLD_FIELD(byName);
    WORLD_FIELD(byId);
    WORLD_FIELD(shapeByName);
    WORLD_FIELD(maybe);
    WORLD_FIELD(maybeInner);
    WORLD_FIELD(choice);
    WORLD_FIELD(choices);
    WORLD_FIELD(shared);
    WORLD_FIELD(unique);
    WORLD_FIELD(raw);
    WORLD_FIELD(none);
    WORLD_FIELD(shapes);
    WORLD_FIELD(owned);
    WORLD_FIELD(bytes);
    WORLD_FIELD(blocks);
    WORLD_FIELD(cell);
    WORLD_FIELD(material);
    WORLD_FIELD(materials);
    WORLD_FIELD(rng);
    WORLD_FIELD(keywords).SetCustomSerializer(&SerializeKeywords);
    WORLD_FIELD(database);
#undef WORLD_FIELD
    Vant::TypeRegistry::RefreshTypeFlags(*world);
}

template <class T, class... Args> Vant::SharedPtr<T> Shared(Args&&... args) {
    return Vant::MakeShared<T>(Vant::GetAllocatorCore(), std::forward<Args>(args)...);
}

template <class T> Vant::UniquePtr<T> Unique() { return Vant::MakeUnique<T>(Vant::GetAllocatorCore()); }

inline Vant::SharedPtr<Shape> MakeCircle(float x, float radius) {
    Vant::SharedPtr<Circle> circle = Shared<Circle>();
    circle->x = x;
    circle->radius = radius;
    return circle;
}

inline Vant::SharedPtr<Shape> MakeSquare(float x, std::initializer_list<int> corners, const char* tag) {
    Vant::SharedPtr<Square> square = Shared<Square>();
    square->x = x;
    for (int corner : corners)
        square->corners.push_back(corner);
    square->tag = tag;
    return square;
}

// A world with a value of every kind, none at its default; `seed` varies the values.
inline void FillWorld(World& world, int seed) {
    world.flag = true;
    world.letter = 'Q';
    world.tiny = -7;
    world.byte = 250;
    world.shortNumber = static_cast<short>(-12345 + seed);
    world.shortUnsigned = 65535;
    world.number = -2147483647 - 1 + seed;
    world.numberUnsigned = 4294967295u;
    world.large = -9000000000000000000 - seed;
    world.largeUnsigned = 18446744073709551615ull;
    world.real = 0.1f + static_cast<float>(seed);
    world.precise = 1.0 / 3.0 + seed;
    world.glyph = L'\x263A';
    world.text = "text with \"quotes\", braces { } and // no comment";
    world.narrow = "narrow";
    world.id = Vant::IdString("material/rock");
    world.mood = Mood::Angry;
    world.layer = Layer::Air;
    world.inner.count = 3 + seed;
    world.inner.label = "inner";
    world.header.count = 42;
    world.header.label = "header label";
    world.cache = 99;

    for (int i = 0; i < 5; ++i)
        world.numbers.push_back(i * i - seed);
    world.words.push_back("alpha");
    world.words.push_back("");
    world.words.push_back("two words");
    world.inners.push_back(Inner{1, "one"});
    world.inners.push_back(Inner{2, "two"});
    world.inners.push_back(Inner{3, "three (out of line)"});
    world.queue.push_back(1.5f);
    world.queue.push_back(-0.0f);
    world.list.push_back("first");
    world.list.push_back("second");
    world.ordered.insert(9);
    world.ordered.insert(-4);
    world.flat.insert("pear");
    world.flat.insert("apple");
    world.hashed.insert(17);
    world.hashed.insert(23 + seed);
    world.nested.emplace_back();
    world.nested.back().push_back(1);
    world.nested.emplace_back();
    world.byName["b"] = 2;
    world.byName["a"] = 1 + seed;
    world.byId[5] = "five";
    world.byId[-1] = "minus one";
    world.shapeByName["round"] = MakeCircle(3.0f, 4.0f);
    world.shapeByName["none"] = nullptr;
    world.maybe = 42 + seed;
    world.choice = Vant::UtfString("chosen");
    world.choices.emplace_back(Inner{4, "in a variant"});
    world.choices.emplace_back(7);
    world.choices.emplace_back();

    world.shared = MakeCircle(1.0f, 2.5f);
    world.unique = Unique<Square>();
    world.unique->x = 4.0f;
    static_cast<Square&>(*world.unique).tag = "owned square";
    world.raw = static_cast<Shape*>(::new (Vant::GetAllocatorCore()->Allocate(sizeof(Circle))) Circle());
    world.raw->x = -1.0f;
    static_cast<Circle*>(world.raw)->radius = 0.25f;
    world.shapes.push_back(MakeSquare(5.0f, {1, 2, 3}, "in a list"));
    world.shapes.push_back(nullptr);
    world.shapes.push_back(Shared<Shape>());
    world.shapes.back()->x = 6.0f;
    world.owned.push_back(Unique<Circle>());
    world.owned.back()->x = 7.0f;
    world.owned.push_back(Vant::UniquePtr<Shape>());

    for (int b : {0x00, 0x7F, 0x80, 0xFF, seed & 0xFF})
        world.bytes.push_back(static_cast<unsigned char>(b));
    world.blocks.emplace_back();
    world.blocks.emplace_back();
    world.blocks.back().push_back(1);
    world.cell = {3, -1};
    world.material = Vant::HashIdString("materials/sand");
    world.materials.push_back(Vant::HashIdString("a"));
    world.materials.push_back(Vant::HashIdString("b"));
    world.rng.SetSeed(12345 + static_cast<std::uint64_t>(seed));
    world.rng.Next();
    world.keywords.push_back("hot");
    world.keywords.push_back("very cold");
    world.database.SetString("name", "a database");
    world.database.SetFloat("speed", 2.5f + static_cast<float>(seed));
    world.database.SetInt("count", -4);
    world.database.SetVector("at", Vant::Math::Vector3(1.0f, -2.0f, 0.125f));
}

// One registry with the world's types for the whole process (fuzz targets read many inputs).
inline Vant::TypeRegistry& SharedWorldRegistry() {
    static Vant::TypeRegistry* registry = [] {
        static Vant::TypeRegistry instance;
        RegisterWorldTypes(instance);
        return &instance;
    }();
    return *registry;
}

} // namespace SerializerWorld

#pragma GCC diagnostic pop
