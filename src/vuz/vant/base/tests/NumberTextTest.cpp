#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cstdint>
#include <limits>
#include <string>

#include "vuz/vant/base/NumberText.h"

namespace {

std::string Std(const Vant::UtfString& s) { return std::string(s.data(), s.size()); }

TEST(NumberText, StatedTexts) {
    EXPECT_EQ(Vant::FloatToString(0.1f), "0.100000001");
    EXPECT_EQ(Vant::FloatToString(1.0f), "1");
    EXPECT_EQ(Vant::FloatToString(-std::numeric_limits<float>::infinity()), "-infinity");
    EXPECT_EQ(Vant::FloatToString(std::numeric_limits<float>::infinity()), "infinity");
    EXPECT_EQ(Vant::FloatToString(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(Vant::FloatToString(-std::numeric_limits<float>::quiet_NaN()), "-nan");
    EXPECT_EQ(Vant::FloatToString(-0.0f), "-0");
    EXPECT_EQ(Vant::ToString(true), "1");
    EXPECT_EQ(Vant::ToString(false), "0");
    EXPECT_EQ(Vant::ToString(-42), "-42");
    EXPECT_EQ(Vant::ToString(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(Vant::ToString(4294967295u), "4294967295");
    EXPECT_EQ(Vant::ToString(std::uint64_t(18446744073709551615ull)), "18446744073709551615");
}

TEST(NumberText, MatchesBoostLexicalCast) {
    const float floats[] = {0.0f,
                            1.5f,
                            -2.25f,
                            3.14159274f,
                            1e-10f,
                            1e10f,
                            123456789.0f,
                            0.000123f,
                            16777216.0f,
                            1e38f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -1.0f / 3.0f};
    for (float value : floats)
        EXPECT_EQ(Std(Vant::FloatToString(value)), boost::lexical_cast<std::string>(value)) << value;

    const int ints[] = {0, 1, -1, 9, 10, -10, 2147483647, std::numeric_limits<int>::min()};
    for (int value : ints)
        EXPECT_EQ(Std(Vant::ToString(value)), boost::lexical_cast<std::string>(value));
    const unsigned unsigneds[] = {0u, 7u, 100u, 4294967295u};
    for (unsigned value : unsigneds)
        EXPECT_EQ(Std(Vant::ToString(value)), boost::lexical_cast<std::string>(value));
    const std::uint64_t wides[] = {0, 4294967296ull, 18446744073709551615ull};
    for (std::uint64_t value : wides)
        EXPECT_EQ(Std(Vant::ToString(value)), boost::lexical_cast<std::string>(value));
    EXPECT_EQ(Std(Vant::ToString(true)), boost::lexical_cast<std::string>(true));
}

} // namespace
