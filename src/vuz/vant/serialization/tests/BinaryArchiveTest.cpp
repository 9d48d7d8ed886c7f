#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/tests/WorldExpectations.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

using SerializerWorld::Inner;
using SerializerWorld::Shape;
using SerializerWorld::World;
using Vant::BinarySerializer;
using Vant::MemoryStream;
using Vant::SerializeException;
using Vant::Serializer;
using Vant::Type;
using Vant::TypeRegistry;
using Vant::UtfString;
using Bytes = std::vector<std::uint8_t>;

// The same four fields under other kinds, and with more fields: what a reader built with Probe meets
// in archives of other versions of its type.
struct Probe {
    UtfString text;
    Vant::Vector<int> numbers;
    Vant::SharedPtr<Shape> shape;
    bool flag = false;
};

struct ProbeOtherKinds {
    int text = 0;
    Vant::Vector<float> numbers;
    Vant::Vector<Inner> shape;
    double flag = 0.0;
};

struct ProbeGrown {
    UtfString text;
    Vant::Vector<int> numbers;
    Vant::SharedPtr<Shape> shape;
    bool flag = false;
    Vant::Vector<Inner> inners;
    Vant::SharedPtr<Shape> second;
    Vant::Vector<Vant::Vector<UtfString>> words;
    std::int64_t large = 0;
};

template <class T> void RegisterProbeFields(TypeRegistry& registry) {
    Type* type = registry.GetType<T>();
    type->template AddField<decltype(T::text)>("text", offsetof(T, text));
    type->template AddField<decltype(T::numbers)>("numbers", offsetof(T, numbers));
    type->template AddField<decltype(T::shape)>("shape", offsetof(T, shape));
    type->template AddField<decltype(T::flag)>("flag", offsetof(T, flag));
}

Bytes Header(std::uint32_t version, std::uint32_t options) {
    Bytes bytes = {'B', 'I', 'N', 'S', 'E', 'R'};
    for (std::uint32_t word : {version, options})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    return bytes;
}

MemoryStream StreamOf(const Bytes& bytes) {
    MemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.Seek(0, 0);
    return stream;
}

Bytes BytesOf(MemoryStream& stream) { return Bytes(stream.GetData(), stream.GetData() + stream.GetSize()); }

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BinaryArchive : public ::testing::Test {
protected:
    void SetUp() override {
        SerializerWorld::RegisterWorldTypes(m_registry);
        RegisterProbeFields<Probe>(m_registry);
        RegisterProbeFields<ProbeOtherKinds>(m_registry);
        RegisterProbeFields<ProbeGrown>(m_registry);
        Type* grown = m_registry.GetType<ProbeGrown>();
        // Fields go in the order of their name hashes: these names sort after the four shared ones.
        grown->AddField<decltype(ProbeGrown::inners)>("added5", offsetof(ProbeGrown, inners));
        grown->AddField<decltype(ProbeGrown::second)>("added4", offsetof(ProbeGrown, second));
        grown->AddField<decltype(ProbeGrown::words)>("words", offsetof(ProbeGrown, words));
        grown->AddField<decltype(ProbeGrown::large)>("newer4", offsetof(ProbeGrown, large));
        for (std::size_t i = 0; i < 4; ++i)
            ASSERT_STREQ(grown->GetFields()[i].field.GetName(),
                         m_registry.GetType<Probe>()->GetFields()[i].field.GetName());
    }

    template <class T> const Type& TypeOf() { return *m_registry.GetType<T>(); }

    template <class T> Bytes Write(T& value, std::uint32_t options) {
        MemoryStream stream;
        {
            BinarySerializer writer(stream, Serializer::kWriting, options, &m_registry);
            EXPECT_TRUE(writer.Serialize(TypeOf<T>(), &value));
        }
        return BytesOf(stream);
    }

    // The failure text of reading `bytes` into a T; empty when reading succeeds.
    template <class T> std::string ReadFailure(const Bytes& bytes, T& value) {
        MemoryStream stream = StreamOf(bytes);
        try {
            BinarySerializer reader(stream, Serializer::kReading, BinarySerializer::kDefaultOptions, &m_registry);
            reader.SerializeValue(TypeOf<T>(), TypeOf<T>().GetName(), &value);
        } catch (const SerializeException& exception) {
            return exception.what();
        }
        return {};
    }

    TypeRegistry m_registry;
};

constexpr std::uint32_t kAllOptions[] = {
    BinarySerializer::kOptionBase,
    BinarySerializer::kOptionBase | BinarySerializer::kOptionVarint,
    BinarySerializer::kOptionBase | BinarySerializer::kOptionBitStream,
    BinarySerializer::kOptionBase | BinarySerializer::kOptionVarint | BinarySerializer::kOptionBitStream,
};

TEST_F(BinaryArchive, EveryKindOfValueRoundTripsUnderEveryOptionSet) {
    for (std::uint32_t options : kAllOptions) {
        SCOPED_TRACE(options);
        World source;
        SerializerWorld::FillWorld(source, 1);
        const Bytes bytes = Write(source, options);

        // Read over a default world and over one whose every value differs; the reader is built
        // with other options, which the header overrides.
        World fresh;
        World other;
        SerializerWorld::FillWorld(other, 8);
        for (World* target : {&fresh, &other}) {
            MemoryStream stream = StreamOf(bytes);
            BinarySerializer reader(stream, Serializer::kReading, BinarySerializer::kOptionBase, &m_registry);
            EXPECT_EQ(reader.GetOptions(), options);
            EXPECT_EQ(reader.GetVersion(), 7u);
            ASSERT_TRUE(reader.Serialize(TypeOf<World>(), target));
            SerializerWorld::ExpectSameWorld(*target, source);
            EXPECT_EQ(stream.Tell(), stream.GetSize()) << "the reader stands behind the archive";
        }
        EXPECT_EQ(fresh.cache, 0) << "a field flagged not serialized is neither written nor read";
    }
}

// The byte layout of single values, which BINSER.md documents.
TEST_F(BinaryArchive, ValuesTakeTheDocumentedBytes) {
    constexpr std::uint32_t kFixed = BinarySerializer::kOptionBase;
    constexpr std::uint32_t kVarint = BinarySerializer::kDefaultOptions;
    struct Case {
        std::uint32_t options;
        int value;
        Bytes body; // after the header: the tag of "int", then the value
    } cases[] = {
        {kVarint, 0, {0x06, 0x00}},
        {kVarint, -1, {0x06, 0x01}},
        {kVarint, 1, {0x06, 0x02}},
        {kVarint, 150, {0x06, 0xAC, 0x02}},
        {kVarint, -2147483647 - 1, {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {kFixed, -2, {0x06, 0xFE, 0xFF, 0xFF, 0xFF}},
        {kFixed, 0x01020304, {0x06, 0x04, 0x03, 0x02, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MemoryStream stream;
        {
            BinarySerializer writer(stream, Serializer::kWriting, c.options, &m_registry);
            int value = c.value;
            ASSERT_TRUE(writer.Serialize<int>("value", value));
        }
        EXPECT_EQ(BytesOf(stream), Concat(Header(7, c.options), c.body));
    }

    // Booleans in a bit stream share bytes, least significant bit first; the last byte is padded.
    MemoryStream stream;
    {
        BinarySerializer writer(stream, Serializer::kWriting, BinarySerializer::kOptionBase | 4, &m_registry);
        for (bool flag : {true, false, true}) {
            bool value = flag;
            writer.Serialize<bool>("flag", value);
        }
    }
    // Tag 0x01 and bit 1, tag and bit 0, tag and bit 1: 8 + 1 + 8 + 1 + 8 + 1 = 27 bits, the tags no
    // longer on byte boundaries after the first bit.
    EXPECT_EQ(BytesOf(stream), Concat(Header(7, 5), {0x01, 0x03, 0x04, 0x04}));
}

TEST_F(BinaryArchive, HeadersItCannotReadAreRefused) {
    const Bytes header = Header(7, 3);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "Not a BINSER archive: the header is cut short"},
        {"cut header", Bytes(header.begin(), header.end() - 1), "the header is cut short"},
        {"other magic", Concat({'B', 'I', 'N', 'S', 'E', 'X'}, Bytes(8, 0)), "Not a BINSER archive"},
        {"newer version", Header(8, 3), "BINSER archive version 8 is newer than 7"},
        {"version 0", Header(0, 3), "BINSER archive version 0 does not exist"},
        {"unknown option", Header(7, 0x13), "BINSER archive options 0x13 are not known"},
        {"no base option", Header(7, 2), "BINSER archive options 0x2 are not known"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream stream = StreamOf(c.bytes);
        try {
            BinarySerializer reader(stream, Serializer::kReading, BinarySerializer::kDefaultOptions, &m_registry);
            ADD_FAILURE() << "no exception";
        } catch (const SerializeException& exception) {
            EXPECT_NE(std::string(exception.what()).find(c.message), std::string::npos) << exception.what();
        }
    }

    // An older version reads, and tells the types read which one it is.
    MemoryStream stream = StreamOf(Concat(Header(6, 3), {0x06, 0x54}));
    BinarySerializer reader(stream, Serializer::kReading, BinarySerializer::kDefaultOptions, &m_registry);
    EXPECT_EQ(reader.GetVersion(), 6u);
    int value = 0;
    ASSERT_TRUE(reader.Serialize<int>("value", value));
    EXPECT_EQ(value, 42);
}

// Every prefix of an archive fails with SerializeException: a cut value is never taken for a whole
// one, and nothing reads past the end.
TEST_F(BinaryArchive, EveryTruncationFails) {
    for (std::uint32_t options : {BinarySerializer::kDefaultOptions, 7u}) {
        World source;
        SerializerWorld::FillWorld(source, 2);
        const Bytes bytes = Write(source, options);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            World target;
            const std::string failure = ReadFailure(Bytes(bytes.begin(), bytes.begin() + length), target);
            ASSERT_FALSE(failure.empty()) << "a prefix of " << length << " of " << bytes.size() << " bytes read";
        }
        World target;
        EXPECT_EQ(ReadFailure(bytes, target), "");
    }
}

TEST_F(BinaryArchive, CorruptArchivesFailWithAMessage) {
    const std::uint32_t innerHash = Vant::ToUint(TypeOf<Inner>().GetHash());
    // A Probe: object tag, field count, then in the order of the field name hashes flag (0x01),
    // numbers (0x0E), shape (0xCD: a pointer with its dynamic type) and text (0x0C), each behind its
    // tag.
    const Bytes valid = {0x0D, 0x04, 0x01, 0x01, 0x0E, 0x01, 0x06, 0x02, 0xCD, 0x01, 0x0C, 0x01, 'a'};
    const Bytes flag = {0x01, 0x01};
    const Bytes noNumbers = {0x0E, 0x00, 0x06};
    const auto probe = [](std::uint8_t fields, std::initializer_list<Bytes> parts) {
        Bytes bytes = {0x0D, fields};
        for (const Bytes& part : parts)
            bytes = Concat(bytes, part);
        return bytes;
    };
    const Bytes inner = {std::uint8_t(innerHash), std::uint8_t(innerHash >> 8), std::uint8_t(innerHash >> 16),
                         std::uint8_t(innerHash >> 24)};
    struct Case {
        const char* what;
        Bytes body;
        const char* message;
    } cases[] = {
        {"text past the end", probe(4, {flag, noNumbers, {0xCD, 0x01}, {0x0C, 0x05, 'a'}}),
         "SerializeBinary ( read ) function failed. Field text"},
        {"text of 2^40 bytes", probe(4, {flag, noNumbers, {0xCD, 0x01}, {0x0C, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20}}),
         "SerializeBinary ( read ) function failed. Field text"},
        {"no more fields", probe(2, {flag}), "SerializeBinary ( read ) function failed. Field Probe"},
        {"count 2^63", probe(2, {flag, {0x0E, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0x06}}),
         "a count of 9223372036854775808, larger than the rest of the archive"},
        {"count 2^32 - 1", probe(2, {flag, {0x0E, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x06, 0x02}}),
         "a count of 4294967295, larger than the rest of the archive"},
        {"field count past the end", probe(0x7F, {flag}), "a count of 127, larger than the rest"},
        {"varint of 11 bytes",
         probe(2, {flag, {0x0E, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}}),
         "a variable-length integer longer than 10 bytes"},
        {"int out of range", probe(2, {flag, {0x0E, 0x01, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
         "an integer too large for its type"},
        {"unknown type hash", probe(3, {flag, noNumbers, {0xCD, 0x00, 0xEF, 0xBE, 0xAD, 0xDE}}),
         "Can not find derived type: `0xDEADBEEF` for base: `Shape`"},
        {"type that is no shape", probe(3, {flag, noNumbers, {0xCD, 0x00}, inner}),
         "Can not find derived type: `Inner` for base: `Shape`"},
        {"is_ptr_null of 7", probe(3, {flag, noNumbers, {0xCD, 0x07}}), "null flag is neither 0 nor 1"},
        {"unknown tag", probe(1, {{0x3F}}), "unknown value tag 0x3F"},
        {"bool of 2", probe(1, {{0x01, 0x02}}), "a boolean that is neither 0 nor 1"},
        {"unknown raw field", Concat(probe(5, {Bytes(valid.begin() + 2, valid.end())}), {0x0F, 0x00}),
         "Can not skip a value of kind 0x0F"},
        {"unknown custom field", Concat(probe(5, {Bytes(valid.begin() + 2, valid.end())}), {0x10, 0x00}),
         "Can not skip a value of kind 0x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe target;
        const std::string failure = ReadFailure(Concat(Header(7, 3), c.body), target);
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
    }

    Probe read;
    ASSERT_EQ(ReadFailure(Concat(Header(7, 3), valid), read), "");
    EXPECT_EQ(read.text, "a");
    EXPECT_EQ(SerializerWorld::Elements(read.numbers), std::vector<int>{1});
    EXPECT_EQ(read.shape, nullptr);
    EXPECT_TRUE(read.flag);

    // At the outermost level a failure is logged and answered with false.
    MemoryStream stream = StreamOf(Concat(Header(7, 3), {0x0D, 0x01, 0x3F}));
    BinarySerializer reader(stream, Serializer::kReading, BinarySerializer::kDefaultOptions, &m_registry);
    EXPECT_FALSE(reader.Serialize(TypeOf<Probe>(), &read));
}

// Values of kinds the reader does not expect are skipped exactly, leaving the target as it was;
// fields the reader's type lacks are skipped, fields the archive lacks keep their values.
TEST_F(BinaryArchive, OtherVersionsOfATypeAreReadAsFarAsTheyMatch) {
    for (std::uint32_t options : kAllOptions) {
        SCOPED_TRACE(options);
        MemoryStream stream;
        {
            BinarySerializer writer(stream, Serializer::kWriting, options, &m_registry);
            ProbeOtherKinds other;
            other.text = 5;
            other.numbers.push_back(1.5f);
            other.shape.push_back(Inner{1, "one"});
            other.flag = 2.0;
            ASSERT_TRUE(writer.Serialize(TypeOf<ProbeOtherKinds>(), &other));

            ProbeGrown grown;
            grown.text = "grown";
            grown.numbers.push_back(3);
            grown.shape = SerializerWorld::MakeCircle(1.0f, 2.0f);
            grown.flag = true;
            grown.inners.push_back(Inner{2, "two"});
            grown.second = SerializerWorld::MakeSquare(3.0f, {4, 5}, "square");
            grown.words.emplace_back();
            grown.words.back().push_back("word");
            grown.large = -5;
            ASSERT_TRUE(writer.Serialize(TypeOf<ProbeGrown>(), &grown));

            Probe small;
            small.text = "small";
            ASSERT_TRUE(writer.Serialize(TypeOf<Probe>(), &small));
            int end = 99;
            ASSERT_TRUE(writer.Serialize<int>("end", end));
        }
        stream.Seek(0, 0);
        BinarySerializer reader(stream, Serializer::kReading, options, &m_registry);

        Probe probe;
        probe.text = "kept";
        probe.numbers.push_back(7);
        probe.flag = true;
        ASSERT_TRUE(reader.Serialize(TypeOf<Probe>(), &probe));
        EXPECT_EQ(probe.text, "kept");
        // A container whose stored elements are of another kind is emptied, as after a count of 0.
        EXPECT_TRUE(probe.numbers.empty());
        EXPECT_EQ(probe.shape, nullptr);
        EXPECT_TRUE(probe.flag);

        ASSERT_TRUE(reader.Serialize(TypeOf<Probe>(), &probe));
        EXPECT_EQ(probe.text, "grown");
        EXPECT_EQ(SerializerWorld::Elements(probe.numbers), std::vector<int>{3});
        EXPECT_TRUE(SerializerWorld::SameShape(probe.shape.get(), SerializerWorld::MakeCircle(1.0f, 2.0f).get()));

        ProbeGrown grown;
        grown.large = 12;
        grown.inners.push_back(Inner{});
        ASSERT_TRUE(reader.Serialize(TypeOf<ProbeGrown>(), &grown));
        EXPECT_EQ(grown.text, "small");
        EXPECT_EQ(grown.large, 12);
        EXPECT_EQ(grown.inners.size(), 1u);

        int end = 0;
        ASSERT_TRUE(reader.Serialize<int>("end", end));
        EXPECT_EQ(end, 99);
    }
}

// Skipping a value whose type the reader does not know, and what can not be skipped.
TEST_F(BinaryArchive, SkipValueReadsPastOneValue) {
    MemoryStream stream;
    {
        BinarySerializer writer(stream, Serializer::kWriting, BinarySerializer::kDefaultOptions, &m_registry);
        ProbeGrown grown;
        grown.second = SerializerWorld::MakeSquare(1.0f, {2}, "s");
        grown.words.resize(2);
        ASSERT_TRUE(writer.Serialize(TypeOf<ProbeGrown>(), &grown));
        World world;
        SerializerWorld::FillWorld(world, 0);
        ASSERT_TRUE(writer.Serialize(TypeOf<World>(), &world));
        int end = 5;
        writer.Serialize<int>("end", end);
    }
    stream.Seek(0, 0);
    BinarySerializer reader(stream, Serializer::kReading, BinarySerializer::kDefaultOptions, &m_registry);
    EXPECT_TRUE(reader.SkipValue("ProbeGrown"));
    // The world holds raw bytes (a wide character) and values of custom serializers: no length.
    EXPECT_FALSE(reader.SkipValue("World"));
}

} // namespace

#pragma GCC diagnostic pop
