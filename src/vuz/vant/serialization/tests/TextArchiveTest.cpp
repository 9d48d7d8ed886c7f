#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "vuz/vant/data/tests/KvpTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/serialization/tests/WorldExpectations.h"

namespace {

using SerializerWorld::Circle;
using SerializerWorld::Inner;
using SerializerWorld::Shape;
using SerializerWorld::Square;
using SerializerWorld::World;
using Vant::MemoryStream;
using Vant::Serializer;
using Vant::TextSerializer;
using Vant::Type;
using Vant::TypeRegistry;
using Vant::UtfString;

using VantTest::MakeStream;

std::string TextOf(MemoryStream& stream) {
    return std::string(reinterpret_cast<const char*>(stream.GetData()), static_cast<std::size_t>(stream.GetSize()));
}

class TextArchive : public ::testing::Test {
protected:
    void SetUp() override { SerializerWorld::RegisterWorldTypes(m_registry); }

    template <class T> const Type& TypeOf() { return *m_registry.GetType<T>(); }

    std::string Write(World& world) {
        MemoryStream stream;
        {
            TextSerializer writer(stream, Serializer::kWriting, &m_registry);
            EXPECT_TRUE(writer.Serialize(TypeOf<World>(), &world));
        }
        return TextOf(stream);
    }

    bool Read(const std::string& text, World& world) {
        MemoryStream stream = MakeStream(text);
        TextSerializer reader(stream, Serializer::kReading, &m_registry);
        return reader.Serialize(TypeOf<World>(), &world);
    }

    TypeRegistry m_registry;
};

TEST_F(TextArchive, EveryKindOfValueRoundTrips) {
    for (int seed : {0, 1}) {
        World source;
        SerializerWorld::FillWorld(source, seed);
        const std::string text = Write(source);

        World target;
        ASSERT_TRUE(Read(text, target)) << text;
        SerializerWorld::ExpectSameWorld(target, source);
        EXPECT_EQ(target.cache, 0) << "a field flagged not serialized is neither written nor read";

        // Read again over values that are all different: every one is replaced.
        World other;
        SerializerWorld::FillWorld(other, seed + 7);
        ASSERT_TRUE(Read(text, other));
        SerializerWorld::ExpectSameWorld(other, source);
    }
}

// The form hand-written data files take: entries by field name, one child per element named by the
// element type, a derived object named by the entry's value, inline fields in the enclosing entry,
// bytes in Base64, floats in any number form.
TEST_F(TextArchive, ReadsTheDocumentedForm) {
    const std::string text = R"(// a data file
World
{
	number -12
	real 0.500
	precise 2.250000
	text "two  blanks"
	mood 7
	layer 200
	count 5
	label "from the header"
	numbers
	{
		int 4
		int 5
	}
	inners
	{
		Inner
		{
			count 1
		}
	}
	shared Square
	{
		x 2
		corners
		{
			int 9
		}
	}
	unique
	{
		is_ptr_null 1
	}
	shapes
	{
		Shape Circle
		{
			radius 3
		}
		Shape
		{
			is_ptr_null 1
		}
	}
	bytes AH+A/w==
	cell
	{
		first 3
		second -1
	}
	material "materials/sand"
	rng
	{
		state "47026247687942121848144207491837523525 0 7"
	}
	keywords
	{
		hot
		"very cold"
	}
	byId
	{
		Pair_int_String
		{
			key 3
			value three
		}
	}
	choice
	{
		Inner
		{
			count 2
		}
	}
	database
	{
		Integers
		{
			IntData
			{
				key count
				value 12
			}
		}
		Vectors
		{
			Vector3Data
			{
				key at
				value
				{
					x 1
					z 3
				}
			}
		}
	}
}
)";
    World world;
    world.unique = SerializerWorld::Unique<Circle>();
    world.database.SetString("kept", "as it was");
    ASSERT_TRUE(Read(text, world));

    EXPECT_EQ(world.number, -12);
    EXPECT_EQ(world.real, 0.5f);
    EXPECT_EQ(world.precise, 2.25);
    EXPECT_EQ(world.text, "two  blanks");
    EXPECT_EQ(world.mood, SerializerWorld::Mood::Sleepy);
    EXPECT_EQ(world.layer, SerializerWorld::Layer::Air);
    EXPECT_EQ(world.header.count, 5);
    EXPECT_EQ(world.header.label, "from the header");
    EXPECT_EQ(SerializerWorld::Elements(world.numbers), (std::vector<int>{4, 5}));
    ASSERT_EQ(world.inners.size(), 1u);
    EXPECT_EQ(world.inners[0].count, 1);
    auto* square = dynamic_cast<Square*>(world.shared.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->x, 2.0f);
    EXPECT_EQ(SerializerWorld::Elements(square->corners), (std::vector<int>{9}));
    EXPECT_EQ(world.unique, nullptr);
    ASSERT_EQ(world.shapes.size(), 2u);
    auto* circle = dynamic_cast<Circle*>(world.shapes[0].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 3.0f);
    EXPECT_EQ(world.shapes[1], nullptr);
    EXPECT_EQ(SerializerWorld::Elements(world.bytes), (std::vector<unsigned char>{0x00, 0x7F, 0x80, 0xFF}));
    EXPECT_EQ(world.cell, (std::pair<short, short>(3, -1)));
    EXPECT_EQ(world.material.GetHash(), Vant::StringHash::CalcHash("materials/sand"));
    Vant::Random seven(7);
    EXPECT_EQ(world.rng.Next(), seven.Next());
    EXPECT_EQ(SerializerWorld::Elements(world.keywords), (std::vector<UtfString>{"hot", "very cold"}));
    EXPECT_EQ(SerializerWorld::Elements(world.byId), (std::vector<std::pair<int, UtfString>>{{3, "three"}}));
    ASSERT_NE(world.choice.GetIf<Inner>(), nullptr);
    EXPECT_EQ(world.choice.GetIf<Inner>()->count, 2);
    // A database takes the records read and keeps its other entries.
    EXPECT_EQ(world.database.GetInt("count"), 12);
    EXPECT_EQ(world.database.GetVector("at"), Vant::Math::Vector3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(world.database.GetString("kept"), "as it was");
}

// Absent entries leave their members as they were; entries nobody asks for are ignored.
TEST_F(TextArchive, AbsentEntriesKeepValuesAndUnknownOnesAreIgnored) {
    World world;
    SerializerWorld::FillWorld(world, 3);
    World expected;
    SerializerWorld::FillWorld(expected, 3);
    expected.number = 8;

    ASSERT_TRUE(Read("World\n{\n\tnumber 8\n\tunknown 1\n\tinner\n\t{\n\t\tmissing x\n\t}\n}\n", world));
    SerializerWorld::ExpectSameWorld(world, expected);

    // No entry of that name at all: nothing is read and the call says so.
    EXPECT_FALSE(Read("Other\n{\n\tnumber 1\n}\n", world));
    EXPECT_FALSE(Read("", world));
    SerializerWorld::ExpectSameWorld(world, expected);
}

// Reading takes one top-level entry per call from where the stream stands; entries of one name are
// read in file order because every entry read is consumed.
TEST_F(TextArchive, ReadsOneRecordPerCall) {
    MemoryStream stream;
    {
        TextSerializer writer(stream, Serializer::kWriting, &m_registry);
        for (int i = 0; i < 3; ++i) {
            Inner inner{i, UtfString::Format("record %d", i)};
            ASSERT_TRUE(writer.Serialize(TypeOf<Inner>(), &inner));
            // Each finished record is in the stream at once.
            EXPECT_EQ(TextOf(stream).find("record " + std::to_string(i)) != std::string::npos, true);
        }
        int extra = 77;
        ASSERT_TRUE(writer.Serialize<int>("extra", extra));
    }
    stream.Seek(0, 0);

    TextSerializer reader(stream, Serializer::kReading, &m_registry);
    std::int64_t position = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_STREQ(reader.PeekChildKey(), "Inner");
        Inner inner;
        ASSERT_TRUE(reader.Serialize(TypeOf<Inner>(), &inner));
        EXPECT_EQ(inner.count, i);
        EXPECT_EQ(inner.label, UtfString::Format("record %d", i));
        EXPECT_GT(stream.Tell(), position) << "the stream stands behind the record read";
        position = stream.Tell();
    }
    Inner untouched{-1, "kept"};
    EXPECT_FALSE(reader.Serialize(TypeOf<Inner>(), &untouched));
    EXPECT_EQ(untouched.count, -1);
    EXPECT_EQ(untouched.label, "kept");
    int extra = 0;
    EXPECT_TRUE(reader.Serialize<int>("extra", extra));
    EXPECT_EQ(extra, 77);
    EXPECT_EQ(reader.PeekChildKey(), nullptr);
    EXPECT_EQ(stream.Tell(), stream.GetSize());
}

TEST_F(TextArchive, ScopesAndSkippedValuesOverATree) {
    Vant::PTree tree;
    {
        TextSerializer writer(tree, Serializer::kWriting, &m_registry);
        ASSERT_TRUE(writer.BeginScope("block"));
        int a = 1, b = 2;
        writer.Serialize<int>("a", a);
        writer.Serialize<int>("b", b);
        writer.EndScope("block");
        Circle circle;
        circle.radius = 4;
        writer.SerializeValue(TypeOf<Shape>(), "held", &circle);
    }
    tree.AddChild("unknown", "Hexagon");

    TextSerializer reader(tree, Serializer::kReading, &m_registry);
    EXPECT_FALSE(reader.BeginScope("absent"));
    ASSERT_TRUE(reader.BeginScope("block"));
    EXPECT_STREQ(reader.PeekChildKey(), "a");
    EXPECT_TRUE(reader.SkipValue("a"));
    int b = 0;
    EXPECT_TRUE(reader.Serialize<int>("b", b));
    EXPECT_EQ(b, 2);
    EXPECT_EQ(reader.PeekChildKey(), nullptr);
    reader.EndScope("block");
    EXPECT_TRUE(reader.SkipValue("held"));
    EXPECT_FALSE(reader.SkipValue("held"));
    EXPECT_TRUE(reader.SkipValue("unknown"));
    EXPECT_EQ(tree.GetChildCount(), 0u) << "every entry read or skipped is consumed";
}

// Reading into a pointer keeps the object it holds when the stored type is the object's own, and
// replaces or releases it otherwise, for each kind of holder. An entry without a type name holds
// an object of the declared type.
TEST_F(TextArchive, PointersKeepReplaceOrReleaseTheirObject) {
    struct Case {
        const char* entry;
        const char* type; // null: the pointer ends null
        bool keepsObject;
        float x;
    };
    const Case cases[] = {
        {"Circle\n\t{\n\t\tx 8\n\t}", "Circle", true, 8.0f},
        {"Square\n\t{\n\t\tx 7\n\t}", "Square", false, 7.0f},
        {"\n\t{\n\t\tx 6\n\t}", "Shape", false, 6.0f},
        {"\n\t{\n\t\tis_ptr_null 1\n\t}", nullptr, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        World world;
        world.shared = SerializerWorld::MakeCircle(1.0f, 1.0f);
        world.unique = SerializerWorld::Unique<Circle>();
        world.raw = ::new (Vant::GetAllocatorCore()->Allocate(sizeof(Circle))) Circle();
        const Shape* before[] = {world.shared.get(), world.unique.get(), world.raw};
        std::string text = "World\n{\n";
        for (const char* field : {"shared", "unique", "raw"})
            text += std::string("\t") + field + " " + c.entry + "\n";
        text += "}\n";
        ASSERT_TRUE(Read(text, world));

        const Shape* after[] = {world.shared.get(), world.unique.get(), world.raw};
        for (int i = 0; i < 3; ++i) {
            if (!c.type) {
                EXPECT_EQ(after[i], nullptr);
                continue;
            }
            ASSERT_NE(after[i], nullptr);
            EXPECT_EQ(after[i] == before[i], c.keepsObject);
            EXPECT_STREQ(after[i]->GetTypeName(), c.type);
            EXPECT_EQ(after[i]->x, c.x);
        }
        // A plain pointer owns nothing: the object it held is the caller's to free.
        if (!c.keepsObject)
            Vant::DeleteThroughAllocator(Vant::GetAllocatorCore(), const_cast<Shape*>(before[2]));
    }
}

TEST_F(TextArchive, RealNumbersReadBackExactly) {
    const float floats[] = {0.1f, -3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f, -0.0f};
    const double doubles[] = {0.1, 1.0 / 3.0, 4.9e-324, 1.7976931348623157e308, -0.0};
    for (float value : floats) {
        World world;
        world.real = value;
        World back;
        ASSERT_TRUE(Read(Write(world), back));
        EXPECT_TRUE(SerializerWorld::SameBits(back.real, value)) << value;
    }
    for (double value : doubles) {
        World world;
        world.precise = value;
        World back;
        ASSERT_TRUE(Read(Write(world), back));
        EXPECT_TRUE(SerializerWorld::SameBits(back.precise, value)) << value;
    }
}

} // namespace
