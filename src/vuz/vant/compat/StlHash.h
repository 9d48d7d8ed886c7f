#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class IdString;
class UtfString;

// Hash of the engine containers before their 64-bit integer mix: integers, enumerations and
// pointers are widened to 64 bits unchanged; the hash maps mix the result themselves.
template <class T, class Enable = void> struct StlHash;

template <class T> struct StlHash<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
    std::size_t operator()(T value) const noexcept { return static_cast<std::size_t>(value); }
};

template <class T> struct StlHash<T*> {
    std::size_t operator()(const T* value) const noexcept { return reinterpret_cast<std::uintptr_t>(value); }
};

// Text keys hash as engine names: FNV-1a over all bytes (StringHash::CalcHash).
template <> struct StlHash<UtfStringView> {
    std::size_t operator()(UtfStringView text) const noexcept { return StringHash::CalcHash(text); }
};

template <> struct StlHash<UtfString> { std::size_t operator()(const UtfString& text) const noexcept; };

template <> struct StlHash<StringHash> {
    std::size_t operator()(StringHash hash) const noexcept { return hash.GetHash(); }
};

// Name keys hash as their name hash, like StringHash keys.
template <> struct StlHash<IdString> { std::size_t operator()(IdString id) const noexcept; };

// Thomas Wang's 64-bit integer mix, the bucket hash of every engine hash container.
constexpr std::uint64_t MixHash64(std::uint64_t k) noexcept {
    k = ~k + (k << 21);
    k ^= k >> 24;
    k *= 265;
    k ^= k >> 14;
    k *= 21;
    k ^= k >> 28;
    k += k << 31;
    return k;
}

} // namespace Vant
