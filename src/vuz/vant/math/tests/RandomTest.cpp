#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include <pcg_random.hpp>

#include "vuz/vant/math/Random.h"

namespace {

TEST(Random, SeedKeepsItsTwoLowBitsSet) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t state;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{4, 7}, Case{7, 7}, Case{~0ull, ~0ull}}) {
        Vant::Random random(c.seed);
        EXPECT_EQ(random.GetStateLow(), c.state) << c.seed;
        EXPECT_EQ(random.GetStateHigh(), 0u);
        Vant::Random other;
        other.SetSeed(c.seed);
        EXPECT_EQ(other.GetStateLow(), c.state);
    }
}

TEST(Random, KnownSequenceOfSeedZero) {
    Vant::Random random;
    random.SetSeed(0);
    EXPECT_EQ(random.Next(), 0x0D7E88E82CD648A0ull);
    EXPECT_EQ(random.Next(), 0x2BBFD87513E97E4Full);

    random.SetSeed(0);
    const int expected[10] = {5, 2, 3, 5, 6, 2, 1, 4, 2, 4};
    for (int value : expected)
        EXPECT_EQ(random.GetInt(1, 6), value);

    // The same engine as the PCG library's 128-bit multiplicative generator.
    pcg64_fast reference(0);
    random.SetSeed(0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(random.Next(), reference());
}

TEST(Random, GetIntEdgeRanges) {
    Vant::Random a(9), b(9);
    EXPECT_EQ(a.GetInt(5, 5), 5);
    b.Next();
    EXPECT_EQ(a.Next(), b.Next()) << "a one-value range consumes one draw";

    // Full range: one draw, low + its lower 32 bits.
    Vant::Random c(11), d(11);
    const std::int32_t full =
        c.GetInt(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    const std::uint32_t low32 = static_cast<std::uint32_t>(d.Next());
    EXPECT_EQ(static_cast<std::uint32_t>(full), 0x80000000u + low32);
    EXPECT_EQ(c.Next(), d.Next());

    Vant::Random e(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = e.GetInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
    }
}

TEST(Random, GetFloatScalesOneDraw) {
    Vant::Random a(5), b(5);
    for (int i = 0; i < 100; ++i) {
        const float u = static_cast<float>(b.Next()) / 18446744073709551616.0f;
        ASSERT_EQ(a.GetFloat(-2.0f, 6.0f), u * 8.0f - 2.0f);
    }
    // Equal bounds still advance the generator.
    Vant::Random c(5), d(5);
    EXPECT_EQ(c.GetFloat(1.5f, 1.5f), 1.5f);
    d.Next();
    EXPECT_EQ(c.Next(), d.Next());
}

TEST(Random, StateTextRoundTripsAndRejectsForeignTexts) {
    Vant::Random random(0);
    EXPECT_EQ(random.StateText(), "47026247687942121848144207491837523525 0 3");

    Vant::Random source(12345);
    source.Next();
    Vant::Random target(1);
    EXPECT_TRUE(target.FromStateText(source.StateText().c_str()));
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(target.Next(), source.Next());

    const std::string texts[] = {
        "47026247687942121848144207491837523524 0 99",     // another multiplier
        "47026247687942121848144207491837523525 1 99",     // an increment
        "47026247687942121848144207491837523525 0",        // two numbers
        "47026247687942121848144207491837523525 0 x",      // not a number
        "47026247687942121848144207491837523525 0 99 7",   // extra text
        "999999999999999999999999999999999999999999 0 99", // beyond 128 bits
        "",
    };
    for (const std::string& text : texts) {
        Vant::Random untouched(77), expected(77);
        EXPECT_TRUE(untouched.FromStateText(text.c_str())) << text;
        EXPECT_EQ(untouched.Next(), expected.Next()) << text;
    }
    Vant::Random spaced(77);
    spaced.FromStateText("  47026247687942121848144207491837523525\t0\n 11  ");
    EXPECT_EQ(spaced.GetStateLow(), 11u);
}

TEST(Random, UniformIndexAndGetBoolMatchTheStandardLibraryRuleHere) {
    // The explicit algorithms reproduce what this platform's standard library does over the same
    // engine; unlike the library, they give the same values on every platform.
    Vant::Random random(2024);
    pcg64_fast engine(2024);
    for (std::uint64_t n : {1ull, 2ull, 3ull, 7ull, 100ull, 1000003ull, (1ull << 40) + 5, ~0ull}) {
        for (int i = 0; i < 50; ++i) {
            std::uniform_int_distribution<std::uint64_t> distribution(0, n - 1);
            ASSERT_EQ(random.UniformIndex(n), distribution(engine)) << n;
        }
    }
    for (int i = 0; i < 200; ++i) {
        std::uniform_int_distribution<std::int32_t> distribution(std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max());
        ASSERT_EQ(random.GetBool(), distribution(engine) >= 0);
    }
    // One draw per coin.
    Vant::Random a(8), b(8);
    a.GetBool();
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, CanonicalFloatStaysBelowOne) {
    Vant::Random random(6);
    for (int i = 0; i < 1000; ++i) {
        const float u = random.GetCanonicalFloat();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    // A state whose next draw is all ones: its single-precision value is 2^64, so GetFloat reaches 1
    // and the canonical float stays below it.
    const char* allOnes = "47026247687942121848144207491837523525 0 236090185982170800812553065164586352640";
    Vant::Random a, b, c;
    a.FromStateText(allOnes);
    b.FromStateText(allOnes);
    c.FromStateText(allOnes);
    EXPECT_EQ(a.Next(), ~0ull);
    EXPECT_EQ(b.GetFloat(0.0f, 1.0f), 1.0f);
    EXPECT_LT(c.GetCanonicalFloat(), 1.0f);
}

TEST(Random, ThreadLocalGeneratorsAreSeededFromTheTime) {
    const std::uint64_t before = static_cast<std::uint64_t>(std::time(nullptr));
    Vant::Random* mine = &Vant::Random::GetThreadLocal();
    EXPECT_EQ(mine, &Vant::Random::GetThreadLocal());
    Vant::Random* theirs = nullptr;
    std::uint64_t theirState = 0;
    std::thread([&] {
        theirs = &Vant::Random::GetThreadLocal();
        theirState = theirs->GetStateLow();
    }).join();
    const std::uint64_t after = static_cast<std::uint64_t>(std::time(nullptr));
    EXPECT_NE(mine, theirs);
    EXPECT_GE(theirState, before | 3);
    EXPECT_LE(theirState, after | 3);
    EXPECT_EQ(theirState & 3, 3u);
}

} // namespace
