#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/ValueText.h"

namespace {

using Vant::FromString;
using Vant::ToString;
using Vant::Type;
using Vant::TypeRegistry;
using Vant::UtfString;

enum class Tone : std::int8_t { Low = -2, High = 3 };

struct Opaque {
    int a;
};

class ValueText : public ::testing::Test {
protected:
    void SetUp() override { Vant::RegisterStringTypes(m_registry); }

    // The text read into a zero-filled value of T; null when the text is refused (the value must
    // then be left as it was).
    template <class T> bool Parse(const char* text, T& out) {
        T value{};
        std::memcpy(&value, &out, sizeof(T));
        const bool ok = FromString(&value, *m_registry.GetType<T>(), text);
        if (!ok) {
            EXPECT_EQ(std::memcmp(&value, &out, sizeof(T)), 0) << "a refused text changed the value: " << text;
        }
        out = value;
        return ok;
    }

    template <class T> UtfString Text(T value) {
        UtfString text;
        EXPECT_TRUE(ToString(text, *m_registry.GetType<T>(), &value));
        return text;
    }

    TypeRegistry m_registry;
};

TEST_F(ValueText, IntegersTakeDigitsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    const Case signedCases[] = {
        {"0", true, 0},
        {"-0", true, 0},
        {"12abc", true, 12},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : signedCases) {
        int value = 77;
        EXPECT_EQ(Parse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
    }
    const Case unsignedCases[] = {
        {"4294967295", true, 4294967295},
        {"4294967296", false, 0},
        {"-1", false, 0},
        {"7x", true, 7},
    };
    for (const Case& c : unsignedCases) {
        unsigned value = 77;
        EXPECT_EQ(Parse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
    }
    std::uint64_t large = 0;
    EXPECT_TRUE(Parse("18446744073709551615", large));
    EXPECT_EQ(large, UINT64_MAX);
    EXPECT_FALSE(Parse("18446744073709551616", large));
    std::int64_t signedLarge = 0;
    EXPECT_TRUE(Parse("-9223372036854775808", signedLarge));
    EXPECT_EQ(signedLarge, INT64_MIN);
    short shortValue = 0;
    EXPECT_FALSE(Parse("32768", shortValue));
    unsigned char byte = 0;
    EXPECT_FALSE(Parse("256", byte));
}

// Bytes are written as their unsigned value; a signed byte reads back from that text too.
TEST_F(ValueText, BytesAndEnumerationsRoundTrip) {
    for (int v = -128; v < 128; ++v) {
        signed char value = static_cast<signed char>(v);
        const UtfString text = Text(value);
        EXPECT_EQ(text, UtfString::Format("%d", v & 0xFF));
        signed char back = 0;
        EXPECT_TRUE(Parse(text.c_str(), back));
        EXPECT_EQ(back, value);
    }
    signed char negative = 0;
    EXPECT_TRUE(Parse("-128", negative));
    EXPECT_EQ(negative, -128);
    EXPECT_FALSE(Parse("256", negative));

    // No entries: the enumeration's width picks the unsigned integer.
    EXPECT_EQ(Text(Tone::Low), "254");
    Tone tone = Tone::High;
    EXPECT_TRUE(Parse("254", tone));
    EXPECT_EQ(tone, Tone::Low);
}

TEST_F(ValueText, RealsBoolsCharactersAndTexts) {
    EXPECT_EQ(Text(0.1f), "0.1");
    EXPECT_EQ(Text(-1.0e30f), "-1e+30");
    EXPECT_EQ(Text(1.0 / 0.0), "inf");
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case floats[] = {
        {"0.500", true, 0.5f},        {"+2", true, 2.0f},          {"1e3x", true, 1000.0f},
        {"-inf", true, -1.0f / 0.0f}, {"1e99", true, 1.0f / 0.0f}, {"3.4028235e38", true, 3.4028235e38f},
        {"x1", false, 0.0f},          {"", false, 0.0f},
    };
    for (const Case& c : floats) {
        float value = 9.0f;
        EXPECT_EQ(Parse(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 9.0f) << c.text;
    }
    float nan = 0.0f;
    EXPECT_TRUE(Parse("nan", nan));
    EXPECT_NE(nan, nan);

    bool flag = false;
    EXPECT_TRUE(Parse("1", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Parse("0", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(Parse("2", flag));
    EXPECT_FALSE(Parse("true", flag));
    EXPECT_EQ(Text(true), "1");

    char letter = 'a';
    EXPECT_TRUE(Parse("z", letter));
    EXPECT_EQ(letter, 'z');
    EXPECT_FALSE(Parse("zz", letter));
    EXPECT_FALSE(Parse("", letter));

    UtfString text;
    EXPECT_TRUE(FromString(&text, *m_registry.GetType<UtfString>(), "any text at all"));
    EXPECT_EQ(text, "any text at all");
    // Hashed names go as the text registered for the hash.
    Vant::IdString id;
    Vant::StringHash hash;
    const struct {
        void* value;
        const char* type;
    } hashed[] = {{&id, "IdString"}, {&hash, "StringHash"}};
    for (const auto& h : hashed) {
        const Type& type = *m_registry.FindTypeByName(h.type);
        EXPECT_TRUE(FromString(h.value, type, "value/text/id"));
        std::uint32_t read = 0;
        std::memcpy(&read, h.value, sizeof read);
        EXPECT_EQ(read, Vant::StringHash::CalcHash("value/text/id")) << h.type;
        UtfString written;
        EXPECT_TRUE(ToString(written, type, h.value));
        EXPECT_EQ(written, "value/text/id") << h.type;
    }

    // A type without a text form leaves the text alone.
    Opaque opaque{};
    UtfString untouched("kept");
    EXPECT_FALSE(ToString(untouched, *m_registry.GetType<Opaque>(), &opaque));
    EXPECT_EQ(untouched, "kept");
    EXPECT_FALSE(FromString(&opaque, *m_registry.GetType<Opaque>(), "1"));
}

} // namespace
