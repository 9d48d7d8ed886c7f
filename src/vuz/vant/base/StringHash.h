#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class UtfString;

// 32-bit FNV-1a over every byte of a name, each byte sign-extended before the exclusive or (so
// ASCII names hash as the published FNV-1a). Built from text, it also records the first text
// seen for the hash in the process text table, so the hash can be printed by name.
class StringHash {
public:
    static constexpr std::uint32_t kOffsetBasis = 0x811C9DC5u;
    static constexpr std::uint32_t kPrime = 16777619u;

    constexpr StringHash() = default;
    constexpr explicit StringHash(std::uint32_t hash) : m_hash(hash) {}
    // Hashes and registers the text.
    StringHash(UtfStringView text);
    StringHash(const UtfString& text);
    StringHash(const char* text) : StringHash(UtfStringView(text)) {}

    // Hashes and registers a zero-terminated text.
    static StringHash FromCString(const char* text);

    // Plain hashes: nothing is registered. An invalid view is fatal, as in every other consumer.
    static constexpr std::uint32_t CalcHash(UtfStringView text) {
        if (!text.IsValid())
            AbortOnInvalidView();
        std::uint32_t hash = kOffsetBasis;
        for (const char* p = text.begin(); p != text.end(); ++p)
            hash =
                (hash ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)))) * kPrime;
        return hash;
    }
    static void CalcHashView(UtfStringView text, std::uint32_t& hash) { hash = CalcHash(text); }
    static void CalcHashCString(const char* text, std::uint32_t& hash);
    static void CalcHashUtfString(const UtfString& text, std::uint32_t& hash);

    constexpr std::uint32_t GetHash() const { return m_hash; }
    // 0 and the hash of the empty text.
    constexpr bool IsEmpty() const { return m_hash == 0 || m_hash == kOffsetBasis; }
    // The text registered for the hash; null when none was registered.
    const char* GetString() const;

    friend constexpr bool operator==(StringHash a, StringHash b) { return a.m_hash == b.m_hash; }
    friend constexpr bool operator!=(StringHash a, StringHash b) { return a.m_hash != b.m_hash; }
    friend constexpr bool operator<(StringHash a, StringHash b) { return a.m_hash < b.m_hash; }

    // Registers the text under its hash and returns the hash: the work of every registering
    // constructor.
    static std::uint32_t Register(UtfStringView text);

private:
    // Out of line, so that the abort stays out of every includer; never reached while a valid
    // view is hashed at compile time.
    [[noreturn]] static void AbortOnInvalidView();

    std::uint32_t m_hash = 0;
};

} // namespace Vant
