#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/base/StringHash.h"

namespace TypeIdsTest {

using Vant::TypeIds;

std::string Text(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

TEST(TypeIds, IdsStartAtOneAndRepeatedNamesKeepTheirs) {
    TypeIds ids;
    EXPECT_EQ(ids.GetOrCreateTypeId("prop"), 1u);
    EXPECT_EQ(TypeIds::ToMask(1), 2u);
    EXPECT_EQ(ids.GetOrCreateTypeId("wreck"), 2u);
    EXPECT_EQ(ids.GetOrCreateTypeId("prop"), 1u);
    EXPECT_EQ(ids.GetOrCreateTypeId("building"), 3u);
    EXPECT_EQ(ids.GetTypeId("wreck"), 2u);
    EXPECT_TRUE(ids.HasType("wreck"));
    EXPECT_EQ(Text(ids.GetTypeName(2)), "wreck");
    // Unknown names and ids: 0, no bit, the empty text.
    EXPECT_EQ(ids.GetTypeId("ghost"), 0u);
    EXPECT_EQ(ids.GetTypeId("prop "), 0u);
    EXPECT_FALSE(ids.HasType("ghost"));
    EXPECT_EQ(TypeIds::ToMask(ids.GetTypeId("ghost")), 0u);
    EXPECT_EQ(Text(ids.GetTypeName(9)), "");
    EXPECT_EQ(Text(ids.GetTypeName(0)), "");
}

// Names are keyed by hash only: two names of equal hash share one id.
TEST(TypeIds, NamesOfEqualHashShareAnId) {
    TypeIds ids;
    // "costarring" and "liquid" collide in 32-bit FNV-1a.
    ASSERT_EQ(Vant::StringHash::CalcHash("costarring"), Vant::StringHash::CalcHash("liquid"));
    EXPECT_EQ(ids.GetOrCreateTypeId("costarring"), 1u);
    EXPECT_EQ(ids.GetOrCreateTypeId("liquid"), 1u);
    EXPECT_EQ(ids.GetOrCreateTypeId("next"), 2u);
}

void RegisterSixtyFour() {
    dup2(2, 1);
    TypeIds ids;
    for (int i = 1; i <= 63; ++i)
        if (ids.GetOrCreateTypeId(("type_" + std::to_string(i)).c_str()) != static_cast<std::uint64_t>(i))
            std::_Exit(2);
    ids.GetOrCreateTypeId("crate");
}

TEST(TypeIdsDeathTest, TheSixtyFourthNameEndsTheProcessNamingTheLimit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RegisterSixtyFour(),
                 "VANT_ABORT\\( ERROR: trying to create new type: 'crate' but max type limit=64 was reached! \\)");
}

TEST(TypeMaskText, ParseAndFormat) {
    TypeIds ids;
    ids.GetOrCreateTypeId("a");
    ids.GetOrCreateTypeId("b");
    EXPECT_EQ(ids.GetOrCreateTypeId("turret"), 3u);
    ids.GetOrCreateTypeId("c");
    EXPECT_EQ(ids.GetOrCreateTypeId("wall"), 5u);
    ids.GetOrCreateTypeId("tank ");

    struct ParseCase {
        const char* text;
        std::uint64_t mask;
    };
    const ParseCase parses[] = {
        {"turret|wall", 0x28}, {"wall||turret", 0x28}, {"turret|ghost", 0x8}, {"", 0},     {"|", 0},
        {"wall", 0x20},        {" wall", 0},           {"tank ", 0x40},       {"tank", 0}, {"turret|turret", 0x8},
    };
    for (const ParseCase& c : parses)
        EXPECT_EQ(Vant::ParseTypeMask(ids, c.text), c.mask) << '"' << c.text << '"';

    struct FormatCase {
        std::uint64_t mask;
        const char* text;
    };
    const FormatCase formats[] = {
        {0, ""},
        {0x28, "turret|wall"},
        {0x20, "wall"},
        {0x6, "a|b"},
        {0x3E, "a|b|turret|c|wall"},
        // Bits without a registered type give empty names, so the text still reads back.
        {0x10028, "turret|wall|"},
    };
    for (const FormatCase& c : formats) {
        EXPECT_EQ(Text(Vant::FormatTypeMask(ids, c.mask)), c.text) << std::hex << c.mask;
        EXPECT_EQ(Vant::ParseTypeMask(ids, c.text), c.mask & 0x7E) << std::hex << c.mask;
    }
    // The low 32 bits all set is written out like any other mask.
    EXPECT_EQ(Vant::ParseTypeMask(ids, Vant::FormatTypeMask(ids, 0xFFFFFFFFu)), 0x7Eu);
}

} // namespace TypeIdsTest
