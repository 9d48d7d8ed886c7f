#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "vuz/vant/data/tests/KvpTestSupport.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/serialization/SerializerTemplates.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/serialization/tests/TestWorld.h"

namespace {

using SerializerWorld::World;
using Vant::MemoryStream;
using Vant::SerializeException;
using Vant::Serializer;
using Vant::TextSerializer;
using Vant::Type;
using Vant::TypeRegistry;

using VantTest::MakeStream;

// A member whose field serializer declines, and one whose serializer reads a nested value that fails.
struct Guarded {
    int value = 0;
    int nested = 0;
};

bool Decline(Serializer&, void*, const char*, const Vant::Field&) { return false; }

int g_nestedResult = -1;

bool ReadNested(Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    g_nestedResult = serializer.Serialize<int>(name, *static_cast<int*>(value)) ? 1 : 0;
    return true;
}

class TextArchiveErrors : public ::testing::Test {
protected:
    void SetUp() override {
        SerializerWorld::RegisterWorldTypes(m_registry);
        Type* guarded = m_registry.GetType<Guarded>();
        guarded->AddField<int>("value", offsetof(Guarded, value)).SetCustomSerializer(&Decline);
        guarded->AddField<int>("nested", offsetof(Guarded, nested)).SetCustomSerializer(&ReadNested);
    }

    // Reads the text into a world, catching what the outermost call lets through.
    std::string ReadError(const std::string& text) {
        MemoryStream stream = MakeStream(text);
        TextSerializer reader(stream, Serializer::kReading, &m_registry);
        World world;
        try {
            reader.SerializeValue(*m_registry.GetType<World>(), "World", &world);
        } catch (const SerializeException& exception) {
            return exception.what();
        }
        return std::string();
    }

    TypeRegistry m_registry;
};

TEST_F(TextArchiveErrors, BadInputsRaiseTheirMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"World\n{\n\tnumber 5\n", "Malformed text: Syntax error: missing '}' (line 2)"},
        {"}\nWorld\n{\n}\n", "Malformed text: Syntax error: unexpected '}' (line 1)"},
        {"World\n{\n\ttext \"open\n}\n", "Malformed text: Syntax error: missing closing '\"' (line 3)"},
        {"World\n{\n\tnumber twelve\n}\n", "Can not convert value `twelve` of field `number` to type `int`"},
        {"World\n{\n\tbyte 256\n}\n", "Can not convert value `256` of field `byte` to type `uchar`"},
        {"World\n{\n\tflag 2\n}\n", "Can not convert value `2` of field `flag` to type `bool`"},
        {"World\n{\n\tnumbers\n\t{\n\t\tint x\n\t}\n}\n", "Can not convert value `x` of field `int` to type `int`"},
        {"World\n{\n\tmood -40000\n}\n", "Can not convert value `-40000` of field `mood` to type `short`"},
        {"World\n{\n\tglyph AA!A\n}\n", "Can not convert value `AA!A` of field `glyph` to 4 bytes"},
        {"World\n{\n\tshared Hexagon\n\t{\n\t}\n}\n", "Can not find derived type: `Hexagon` for base: `Shape`"},
        {"World\n{\n\tchoice\n\t{\n\t\tNothing 1\n\t}\n}\n", "Can not find amorphic type: `Nothing`"},
        {"World\n{\n\tchoice\n\t{\n\t\tfloat 1\n\t}\n}\n", "Can not find amorphic type: `float`"},
        {"World\n{\n\tshapes\n\t{\n\t\tShape Inner\n\t}\n}\n", "Can not find derived type: `Inner` for base: `Shape`"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadError(c.text), c.message) << c.text;
}

// The entry points that name a whole value log a failure and turn it into false at the outermost
// level; a nested one passes it on to its caller.
TEST_F(TextArchiveErrors, FailuresAreCaughtAtTheOutermostCall) {
    // "value" declines; "nested" reads a value that cannot be converted. That read is nested in the
    // outer call, so it throws rather than returning (g_nestedResult stays -1).
    struct Case {
        const char* text;
        bool nestedThrows;
    };
    for (const Case& c : {Case{"Guarded\n{\n\tvalue 1\n}\n", false}, Case{"Guarded\n{\n\tnested x\n}\n", true}}) {
        MemoryStream stream = MakeStream(c.text);
        TextSerializer reader(stream, Serializer::kReading, &m_registry);
        Guarded guarded;
        g_nestedResult = -1;
        try {
            EXPECT_FALSE(reader.Serialize(*m_registry.GetType<Guarded>(), &guarded)) << c.text;
        } catch (...) {
            ADD_FAILURE() << "the outermost call lets nothing through";
        }
        if (c.nestedThrows) {
            EXPECT_EQ(g_nestedResult, -1);
        }
        EXPECT_EQ(reader.GetDepth(), 0);
    }

    // The declining serializer names the field and the type.
    MemoryStream stream = MakeStream("Guarded\n{\n}\n");
    TextSerializer reader(stream, Serializer::kReading, &m_registry);
    Guarded guarded;
    try {
        reader.SerializeValue(*m_registry.GetType<Guarded>(), "Guarded", &guarded);
        ADD_FAILURE() << "no exception";
    } catch (const SerializeException& exception) {
        EXPECT_STREQ(exception.what(),
                     "Custom serialization function has failed, field name: value, type name: Guarded");
    }
    // Outside any value the same named read returns false instead.
    int plain = 5;
    MemoryStream bad = MakeStream("plain x\n");
    TextSerializer badReader(bad, Serializer::kReading, &m_registry);
    EXPECT_FALSE(badReader.Serialize<int>("plain", plain));
    EXPECT_EQ(plain, 5);
}

// The archive stays usable after a failed record: the next record reads.
TEST_F(TextArchiveErrors, ARecordAfterAFailedOneReads) {
    MemoryStream stream = MakeStream("World\n{\n\tnumber x\n}\nWorld\n{\n\tnumber 4\n}\n");
    TextSerializer reader(stream, Serializer::kReading, &m_registry);
    World world;
    EXPECT_FALSE(reader.Serialize(*m_registry.GetType<World>(), &world));
    EXPECT_TRUE(reader.Serialize(*m_registry.GetType<World>(), &world));
    EXPECT_EQ(world.number, 4);
}

// A record that cannot be written leaves nothing of itself in the stream; the next one writes.
TEST_F(TextArchiveErrors, AFailedRecordIsNotWritten) {
    MemoryStream stream;
    {
        TextSerializer writer(stream, Serializer::kWriting, &m_registry);
        World world;
        world.number = 1;
        // Its class is not registered: the archive cannot name it.
        world.shared = SerializerWorld::Shared<SerializerWorld::Hexagon>();
        EXPECT_FALSE(writer.Serialize(*m_registry.GetType<World>(), &world));
        EXPECT_EQ(stream.GetSize(), 0);
        world.shared.reset();
        world.number = 2;
        EXPECT_TRUE(writer.Serialize(*m_registry.GetType<World>(), &world));
    }
    stream.Seek(0, 0);
    TextSerializer reader(stream, Serializer::kReading, &m_registry);
    World world;
    EXPECT_TRUE(reader.Serialize(*m_registry.GetType<World>(), &world));
    EXPECT_EQ(world.number, 2);
    EXPECT_EQ(reader.PeekChildKey(), nullptr);
}

// Every prefix of a valid text, every byte of it flipped: an error or a partial read, never a crash.
TEST_F(TextArchiveErrors, DamagedTextNeverCrashes) {
    World source;
    SerializerWorld::FillWorld(source, 2);
    MemoryStream written;
    {
        TextSerializer writer(written, Serializer::kWriting, &m_registry);
        ASSERT_TRUE(writer.Serialize(*m_registry.GetType<World>(), &source));
    }
    const std::string text(reinterpret_cast<const char*>(written.GetData()),
                           static_cast<std::size_t>(written.GetSize()));
    const Type& type = *m_registry.GetType<World>();
    int failures = 0;
    for (std::size_t length = 0; length < text.size(); ++length) {
        for (int flip : {0, 1}) {
            std::string damaged = text.substr(0, length);
            if (flip && length > 0)
                damaged[length - 1] = static_cast<char>(damaged[length - 1] ^ 0x5A);
            MemoryStream stream = MakeStream(damaged);
            TextSerializer reader(stream, Serializer::kReading, &m_registry);
            World world;
            if (!reader.Serialize(type, &world))
                ++failures;
        }
    }
    EXPECT_GT(failures, 0);
}

} // namespace
