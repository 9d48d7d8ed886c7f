#pragma once

#include <cstdint>
#include <string>

namespace Vant {

// 128-bit multiplicative permuted congruential generator with XSL-RR output (64-bit draws). A seed
// reproduces its sequence on every platform: no draw goes through a standard distribution.
class Random {
public:
    Random() : Random(0) {}
    explicit Random(std::uint64_t seed);

    // The state becomes seed | 3.
    void SetSeed(std::uint64_t seed);

    // The calling thread's own generator, seeded from the calendar time in seconds at its first use.
    static Random& GetThreadLocal();

    // One raw 64-bit draw.
    std::uint64_t Next();

    // Uniform in [low, high], both ends included.
    std::int32_t GetInt(std::int32_t low, std::int32_t high);

    // low + u * (high - low) with u = draw / 2^64 in single precision; u may round up to exactly 1.
    float GetFloat(float low, float high);

    // Uniform in [0, 1): one draw / 2^64, kept below 1.
    float GetCanonicalFloat();

    // Uniform in [0, n) for n > 0 (multiply-shift with rejection); 0 for n == 0.
    std::uint64_t UniformIndex(std::uint64_t n);

    // Fair coin from one draw.
    bool GetBool();

    // The state's text form: multiplier, increment (0) and state in decimal, blank-separated.
    std::string StateText() const;

    // Takes the state from its text form. A text that does not parse, or that names another multiplier
    // or a non-zero increment, leaves the generator as it was. Always reports success.
    bool FromStateText(const char* text);

    // The state's upper and lower 64 bits.
    std::uint64_t GetStateHigh() const;
    std::uint64_t GetStateLow() const;

    static constexpr const char* kSerializeAbortLocation = "vuz/vant/math/Random:72";

private:
    alignas(16) unsigned char m_engine[16];
};

} // namespace Vant
