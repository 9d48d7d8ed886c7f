#include "vuz/vant/math/Random.h"

#include <cctype>
#include <ctime>
#include <new>

#include <pcg_random.hpp>

namespace Vant {

namespace {

using Engine = pcg64_fast;
using State = pcg_extras::pcg128_t;

static_assert(sizeof(Engine) == 16 && alignof(Engine) <= 16, "the engine lives in the generator's storage");

Engine& EngineOf(unsigned char* storage) { return *std::launder(reinterpret_cast<Engine*>(storage)); }
const Engine& EngineOf(const unsigned char* storage) { return *std::launder(reinterpret_cast<const Engine*>(storage)); }

// The engine keeps its state protected; a derived name gives the member pointer without touching layout.
struct EngineAccess : Engine {
    static constexpr State Engine::*kState = &EngineAccess::state_;
};

State ReadState(const Engine& engine) { return engine.*EngineAccess::kState; }
void WriteState(Engine& engine, State state) { engine.*EngineAccess::kState = state; }

constexpr State kMultiplier = (State(0x2360ED051FC65DA4ULL) << 64) | State(0x4385DF649FCCF645ULL);

void AppendDecimal(std::string& out, State value) {
    char digits[40];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    while (n > 0)
        out += digits[--n];
}

// Unsigned decimal into 128 bits; false on no digits or overflow.
bool ParseDecimal(const char*& p, State& value) {
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    constexpr State kMax = ~State(0);
    State v = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (v > (kMax - digit) / 10)
            return false;
        v = v * 10 + digit;
        ++p;
    }
    value = v;
    return true;
}

} // namespace

Random::Random(std::uint64_t seed) { new (m_engine) Engine(State(seed)); }

void Random::SetSeed(std::uint64_t seed) { EngineOf(m_engine) = Engine(State(seed)); }

Random& Random::GetThreadLocal() {
    thread_local Random generator(static_cast<std::uint64_t>(std::time(nullptr)));
    return generator;
}

std::uint64_t Random::Next() { return EngineOf(m_engine)(); }

std::int32_t Random::GetInt(std::int32_t low, std::int32_t high) {
    const std::uint32_t n = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    if (n == 0)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + static_cast<std::uint32_t>(Next()));
    constexpr std::uint64_t kAll = ~std::uint64_t(0);
    const std::uint64_t limit = kAll / n;
    const bool exact = kAll % n == n - 1;
    std::uint64_t d;
    do {
        d = Next();
    } while (!(d / n < limit || exact));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + static_cast<std::uint32_t>(d % n));
}

float Random::GetFloat(float low, float high) {
    const float u = static_cast<float>(Next()) * 0x1p-64f;
    return u * (high - low) + low;
}

float Random::GetCanonicalFloat() {
    const float u = static_cast<float>(Next()) * 0x1p-64f;
    return u < 1.0f ? u : 0x1.fffffep-1f;
}

std::uint64_t Random::UniformIndex(std::uint64_t n) {
    if (n == 0)
        return 0;
    unsigned __int128 product = static_cast<unsigned __int128>(Next()) * n;
    std::uint64_t low = static_cast<std::uint64_t>(product);
    if (low < n) {
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(Next()) * n;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

bool Random::GetBool() {
    // A uniform signed 32-bit draw over the whole range is the draw's upper half, offset by -2^31:
    // it is not negative exactly when the draw's top bit is set.
    return (Next() >> 63) != 0;
}

std::string Random::StateText() const {
    std::string text;
    text.reserve(96);
    AppendDecimal(text, kMultiplier);
    text += " 0 ";
    AppendDecimal(text, ReadState(EngineOf(m_engine)));
    return text;
}

bool Random::FromStateText(const char* text) {
    if (!text)
        return true;
    const char* p = text;
    State multiplier, increment, state;
    if (!ParseDecimal(p, multiplier) || !ParseDecimal(p, increment) || !ParseDecimal(p, state))
        return true;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p != '\0' || multiplier != kMultiplier || increment != 0)
        return true;
    WriteState(EngineOf(m_engine), state);
    return true;
}

std::uint64_t Random::GetStateHigh() const { return static_cast<std::uint64_t>(ReadState(EngineOf(m_engine)) >> 64); }
std::uint64_t Random::GetStateLow() const { return static_cast<std::uint64_t>(ReadState(EngineOf(m_engine))); }

} // namespace Vant
