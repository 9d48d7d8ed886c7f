#pragma once

#include <cstddef>
#include <cstdint>

namespace Vant {

// Identity of a reflected type: the FNV-1a hash of its reflected name, as StringHash computes it.
// An enumeration of its own so that reflection names it "TypeHash" and not "uint".
enum class TypeHash : std::uint32_t {};

constexpr std::uint32_t ToUint(TypeHash hash) { return static_cast<std::uint32_t>(hash); }

// FNV-1a over the bytes of a name, each byte sign-extended (the StringHash rule).
constexpr std::uint32_t HashNameBytes(const char* text, std::size_t size) {
    std::uint32_t hash = 0x811C9DC5u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[i])))) *
               16777619u;
    return hash;
}

// The same over a zero-terminated name, in one pass.
constexpr std::uint32_t HashCString(const char* text) {
    std::uint32_t hash = 0x811C9DC5u;
    if (text)
        for (; *text != '\0'; ++text)
            hash = (hash ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*text)))) *
                   16777619u;
    return hash;
}

constexpr std::size_t NameLength(const char* text) {
    std::size_t size = 0;
    if (text)
        while (text[size] != '\0')
            ++size;
    return size;
}

constexpr TypeHash MakeTypeHash(const char* name, std::size_t size) { return TypeHash(HashNameBytes(name, size)); }
constexpr TypeHash MakeTypeHash(const char* name) { return TypeHash(HashCString(name)); }

// Key of a field inside its type: the name's 32-bit hash folded to 16 bits.
class FieldHash {
public:
    constexpr FieldHash() = default;
    constexpr explicit FieldHash(std::uint16_t key) : m_key(key) {}
    constexpr explicit FieldHash(const char* name) : FieldHash(FromHash(HashCString(name))) {}
    constexpr FieldHash(const char* name, std::size_t size) : FieldHash(FromHash(HashNameBytes(name, size))) {}

    // Folds a name hash that the caller already has.
    static constexpr FieldHash FromHash(std::uint32_t hash) {
        return FieldHash(static_cast<std::uint16_t>((hash >> 16) ^ hash));
    }

    constexpr std::uint16_t GetValue() const { return m_key; }

    friend constexpr bool operator==(FieldHash a, FieldHash b) { return a.m_key == b.m_key; }
    friend constexpr bool operator!=(FieldHash a, FieldHash b) { return a.m_key != b.m_key; }
    friend constexpr bool operator<(FieldHash a, FieldHash b) { return a.m_key < b.m_key; }

private:
    std::uint16_t m_key = 0;
};

} // namespace Vant
