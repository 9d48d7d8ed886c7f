#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/reflection/HashIdString.h"
#include "vuz/vant/serialization/RandomSerialization.h"
#include "vuz/vant/serialization/SerializerTemplates.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/serialization/tests/TokenArchive.h"
#include "vuz/vant/serialization/tests/WorldExpectations.h"

namespace {

using SerializerWorld::TokenSerializer;
using SerializerWorld::World;
using Tokens = std::deque<std::string>;
using ByteVector = Vant::Vector<unsigned char>;
using Vant::PTree;
using Vant::Random;
using Vant::Serializer;
using Vant::TextSerializer;
using Vant::TypeRegistry;
using Vant::UtfString;

class CustomSerializers : public ::testing::Test {
protected:
    void SetUp() override { SerializerWorld::RegisterWorldTypes(m_registry); }

    template <class T> Tokens WriteTokens(T& value) {
        Tokens tokens;
        TokenSerializer writer(tokens, Serializer::kWriting, m_registry);
        EXPECT_TRUE(writer.SerializeValue(*m_registry.GetType<T>(), "value", &value));
        return tokens;
    }

    template <class T> void ReadTokens(Tokens tokens, T& value) {
        TokenSerializer reader(tokens, Serializer::kReading, m_registry);
        EXPECT_TRUE(reader.SerializeValue(*m_registry.GetType<T>(), "value", &value));
        EXPECT_TRUE(tokens.empty()) << "every stored token is read";
    }

    TypeRegistry m_registry;
};

// Everything the text archive keeps by name also round-trips through an archive that keeps
// nothing but the order of the values, as a binary one does.
TEST_F(CustomSerializers, TheWorldRoundTripsInStreamOrder) {
    World source;
    SerializerWorld::FillWorld(source, 4);
    Tokens tokens = WriteTokens(source);
    World target;
    SerializerWorld::FillWorld(target, 9);
    ReadTokens(tokens, target);
    SerializerWorld::ExpectSameWorld(target, source);
}

// A byte vector is its count, through the customizer, followed by one block, through the archive.
TEST_F(CustomSerializers, ByteVectorIsACountThenOneBlock) {
    ByteVector bytes;
    for (unsigned char b : {0x00, 0x7F, 0x80, 0xFF})
        bytes.push_back(b);
    EXPECT_EQ(WriteTokens(bytes), (Tokens{"count 4", "block 007F80FF"}));
    ByteVector empty;
    EXPECT_EQ(WriteTokens(empty), (Tokens{"count 0", "block "}));

    struct Case {
        Tokens stored;
        std::vector<unsigned char> expected;
    };
    const Case cases[] = {
        {{"count 0", "block "}, {}},
        {{"count 2", "block ABCD"}, {0xAB, 0xCD}},
        {{"count 4", "block 007F80FF"}, {0x00, 0x7F, 0x80, 0xFF}},
    };
    for (const Case& c : cases) {
        ByteVector target;
        target.reserve(32);
        for (int i = 0; i < 5; ++i)
            target.push_back(9);
        ReadTokens(c.stored, target);
        EXPECT_EQ(SerializerWorld::Elements(target), c.expected);
        EXPECT_EQ(target.capacity(), 32u) << "the vector keeps its storage";
    }
}

TEST_F(CustomSerializers, ShortPairIsFirstThenSecond) {
    std::pair<short, short> pair(3, -1);
    EXPECT_EQ(WriteTokens(pair), (Tokens{"value 3", "value -1"}));
    std::pair<short, short> back(0, 0);
    ReadTokens({"value 3", "value -1"}, back);
    EXPECT_EQ(back, pair);
}

TEST_F(CustomSerializers, HashedNamesAreWrittenAndReadAsTheirText) {
    PTree tree;
    tree.AddChild("name", "abc");
    tree.AddChild("name", "");
    TextSerializer reader(tree, Serializer::kReading, &m_registry);
    Vant::HashIdString id;
    EXPECT_TRUE(reader.SerializeValue(*m_registry.GetType<Vant::HashIdString>(), "name", &id));
    EXPECT_EQ(id.GetHash(), 0x1A47E90Bu) << "FNV-1a of \"abc\"";
    EXPECT_TRUE(reader.SerializeValue(*m_registry.GetType<Vant::HashIdString>(), "name", &id));
    EXPECT_EQ(id.GetHash(), 0x1A47E90Bu) << "an empty text keeps the hash";
    EXPECT_FALSE(tree.HasChildren());

    PTree written;
    {
        TextSerializer writer(written, Serializer::kWriting, &m_registry);
        writer.SerializeValue(*m_registry.GetType<Vant::HashIdString>(), "name", &id);
    }
    EXPECT_EQ(written.GetString("name", "absent"), "abc");
}

TEST_F(CustomSerializers, RandomStateSurvivesARoundTrip) {
    Random source(2024);
    for (int i = 0; i < 3; ++i)
        source.Next();
    PTree tree;
    {
        TextSerializer writer(tree, Serializer::kWriting, &m_registry);
        ASSERT_TRUE(writer.Serialize(*m_registry.GetType<Random>(), &source));
    }
    ASSERT_TRUE(tree.HasChild("Random/state"));

    Random target(1);
    TextSerializer reader(tree, Serializer::kReading, &m_registry);
    ASSERT_TRUE(reader.Serialize(*m_registry.GetType<Random>(), &target));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(target.Next(), source.Next());
}

// A state that does not parse, or that names another generator, leaves the target as it was.
TEST_F(CustomSerializers, ForeignRandomStatesAreIgnored) {
    const char* states[] = {
        "47026247687942121848144207491837523524 0 7", // another multiplier
        "47026247687942121848144207491837523525 1 7", // an increment
        "47026247687942121848144207491837523525 0",   // no state
        "47026247687942121848144207491837523525 0 7 8",
        "47026247687942121848144207491837523525 0 999999999999999999999999999999999999999999",
        "state",
        "",
    };
    for (const char* state : states) {
        PTree tree;
        tree.GetOrAddChild("Random").AddChild("state", state);
        Random target(55), expected(55);
        TextSerializer reader(tree, Serializer::kReading, &m_registry);
        EXPECT_TRUE(reader.Serialize(*m_registry.GetType<Random>(), &target)) << state;
        EXPECT_EQ(target.Next(), expected.Next()) << state;
    }
}

TEST_F(CustomSerializers, RandomInAnUnknownDirectionEndsTheProcess) {
    EXPECT_DEATH(
        {
            Tokens tokens;
            TokenSerializer odd(tokens, 2, m_registry);
            Random random;
            Vant::SerializeRandomState(odd, random);
        },
        "at vuz/vant/math/Random:72");
}

} // namespace
