#pragma once

#include <cstdint>

#include "vuz/vant/base/StringHash.h"

namespace Vant {

// Identifier of a name in game data (resources, items, stats): made from text exactly like a
// registered StringHash, kept a distinct type for reflection, serialisation and scripts.
class IdString {
public:
    constexpr IdString() = default;
    constexpr explicit IdString(std::uint32_t hash) : m_hash(hash) {}
    IdString(UtfStringView text) : m_hash(StringHash::Register(text)) {}
    IdString(const UtfString& text) : m_hash(StringHash(text).GetHash()) {}
    IdString(const char* text) : m_hash(StringHash::Register(UtfStringView(text))) {}

    constexpr std::uint32_t GetHash() const { return m_hash; }
    constexpr bool IsEmpty() const { return StringHash(m_hash).IsEmpty(); }
    const char* GetString() const { return StringHash(m_hash).GetString(); }

    friend constexpr bool operator==(IdString a, IdString b) { return a.m_hash == b.m_hash; }
    friend constexpr bool operator!=(IdString a, IdString b) { return a.m_hash != b.m_hash; }
    friend constexpr bool operator<(IdString a, IdString b) { return a.m_hash < b.m_hash; }

private:
    std::uint32_t m_hash = 0;
};

} // namespace Vant
