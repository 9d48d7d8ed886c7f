#include <gtest/gtest.h>

#include <cstdint>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/ComposedName.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/reflection/TypeName.h"

namespace {

struct Localised {};
enum class Direction : std::uint8_t { Left, Right };
struct GuiDef {};

namespace Inner {
struct Deep {};
} // namespace Inner

} // namespace

using Vant::FieldHash;
using Vant::MakeTypeHash;
using Vant::ToUint;

TEST(TypeHash, MatchesStringHashAndKnownConstants) {
    struct Case {
        const char* name;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {"int", 0x95E97E5E},
        {"int64", 0x03D22364},
        {"char", 0xA84C031D},
        {"System", 0x8F3184BC},
        {"TransformComponent", 0xCAB10936},
        {"String", 0x604F4858},
        {"IdString", 0x17F685A9},
        {"NarrowString", 0x45F8D2F3},
        {"FlatMap_StringString", 0xAAAA75DD},
        {"Pair_String_String", 0xE6F43F95},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUint(MakeTypeHash(c.name)), c.hash) << c.name;
        EXPECT_EQ(ToUint(MakeTypeHash(c.name)), Vant::StringHash::CalcHash(Vant::UtfStringView(c.name))) << c.name;
    }
    // Usable at compile time.
    static_assert(ToUint(MakeTypeHash("EntityEventBase")) == 0x40D6A51B);
    // Bytes above 0x7F are sign-extended, as StringHash does.
    EXPECT_EQ(ToUint(MakeTypeHash("\xC3\xA9")), Vant::StringHash::CalcHash(Vant::UtfStringView("\xC3\xA9")));
}

TEST(FieldHash, FoldsUpperIntoLowerHalf) {
    static_assert(FieldHash("argName1").GetValue() == 0x0BAF);
    static_assert(FieldHash("argName").GetValue() == 0xF5A9);
    // Two names that fold to the same key.
    EXPECT_EQ(FieldHash("f38").GetValue(), 0x2B65);
    EXPECT_EQ(FieldHash("f270").GetValue(), 0x2B65);
    EXPECT_EQ(FieldHash("position"), FieldHash::FromHash(ToUint(MakeTypeHash("position"))));
    EXPECT_EQ(FieldHash("position", 8), FieldHash("position"));
}

TEST(TypeName, ClassesLoseTheirScopesAndPrimitivesUseShortNames) {
    EXPECT_STREQ(Vant::GetStaticTypeName<Localised>(), "Localised");
    EXPECT_STREQ(Vant::GetStaticTypeName<Inner::Deep>(), "Deep");
    EXPECT_STREQ(Vant::GetStaticTypeName<Direction>(), "Direction");
    EXPECT_STREQ(Vant::GetStaticTypeName<Vant::UtfString>(), "String");
    EXPECT_STREQ(Vant::GetStaticTypeName<std::int64_t>(), "int64");
    EXPECT_STREQ(Vant::GetStaticTypeName<std::uint64_t>(), "uint64");
    EXPECT_STREQ(Vant::GetStaticTypeName<signed char>(), "int8");
    EXPECT_STREQ(Vant::GetStaticTypeName<unsigned short>(), "ushort");
    EXPECT_STREQ(Vant::GetStaticTypeName<Vant::TypeHash>(), "TypeHash");
    static_assert(Vant::TypeHashOf<int>() == MakeTypeHash("int"));
    // The getter hands out one literal per type.
    EXPECT_EQ(Vant::GetStaticTypeName<Localised>(), Vant::GetStaticTypeName<Localised>());
}

TEST(TypeName, ComposedNamesCarryHoldingDigits) {
    using Vant::TemplateName;
    EXPECT_EQ((TemplateName<"Vector_", Vant::UtfString>::View()), "Vector_String");
    EXPECT_EQ((TemplateName<"Map_", Vant::UtfString, Vant::SharedPtr<GuiDef>>::View()), "Map_StringGuiDef2");
    EXPECT_EQ((TemplateName<"Vector_", Localised*>::View()), "Vector_Localised1");
    EXPECT_EQ((TemplateName<"FlatMap_", Vant::UtfString, Vant::UniquePtr<Localised>>::View()),
              "FlatMap_StringLocalised4");
    EXPECT_EQ((Vant::MapEntryName<Vant::UtfString, Vant::UtfString>::View()), "Pair_String_String");
    EXPECT_EQ((Vant::TypeName<std::pair<short, short>>::View()), "Pair_shortshort");
    EXPECT_EQ(ToUint(Vant::TypeHashOf<std::pair<short, short>>()), 0x15E51306u);
    // Names nest.
    using Inner = TemplateName<"Vector_", int>;
    EXPECT_EQ((Vant::Join<Vant::Lit<"Vector_">, Inner>::View()), "Vector_Vector_int");
    // Zero-terminated, for the record's name.
    EXPECT_EQ((TemplateName<"Vector_", Vant::UtfString>::View().data()[13]), '\0');
}
