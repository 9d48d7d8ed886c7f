#pragma once

#include <cstdint>

namespace Vant {

// A set of component ids 0-255 as four 64-bit words (id i is bit i % 64 of word i / 64): entity and
// storage-group signatures, query masks, system access masks. Setting or testing an id of 256 or
// more throws std::out_of_range "invalid bitset position", as a std::bitset would.
class ComponentMask {
public:
    static constexpr std::uint32_t kBitCount = 256;
    static constexpr std::uint32_t kWordCount = 4;

    constexpr ComponentMask() = default;

    // All 256 ids: the default filter of spawns and template applications.
    static constexpr ComponentMask Full() {
        ComponentMask mask;
        for (std::uint64_t& word : mask.m_words)
            word = ~std::uint64_t(0);
        return mask;
    }
    // The one-bit mask of an id.
    static ComponentMask Of(std::uint32_t id) {
        ComponentMask mask;
        mask.Set(id);
        return mask;
    }

    void Set(std::uint32_t id) {
        CheckId(id);
        m_words[id >> 6] |= std::uint64_t(1) << (id & 63);
    }
    void Reset(std::uint32_t id) {
        CheckId(id);
        m_words[id >> 6] &= ~(std::uint64_t(1) << (id & 63));
    }
    bool Test(std::uint32_t id) const {
        CheckId(id);
        return (m_words[id >> 6] >> (id & 63)) & 1;
    }

    constexpr bool IsEmpty() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) == 0; }
    // (this AND r) == r; every mask contains the empty mask.
    constexpr bool ContainsAll(const ComponentMask& r) const { return (*this & r) == r; }
    // (this AND (include OR exclude)) == include: every included id present, no excluded one. An id
    // in both counts as included.
    constexpr bool Matches(const ComponentMask& include, const ComponentMask& exclude) const {
        return (*this & (include | exclude)) == include;
    }
    // The ids a change from `from` to this mask adds (this AND NOT from).
    constexpr ComponentMask AddedSince(const ComponentMask& from) const { return *this & ~from; }

    std::uint32_t Count() const {
        return static_cast<std::uint32_t>(__builtin_popcountll(m_words[0]) + __builtin_popcountll(m_words[1]) +
                                          __builtin_popcountll(m_words[2]) + __builtin_popcountll(m_words[3]));
    }

    // Calls fn(id) for every set id in ascending order.
    template <class Fn> void ForEach(Fn&& fn) const {
        for (std::uint32_t w = 0; w < kWordCount; ++w) {
            std::uint64_t bits = m_words[w];
            while (bits) {
                const std::uint32_t bit = static_cast<std::uint32_t>(__builtin_ctzll(bits));
                bits &= bits - 1;
                fn(w * 64 + bit);
            }
        }
    }

    constexpr std::uint64_t GetWord(std::uint32_t index) const { return m_words[index]; }
    constexpr void SetWord(std::uint32_t index, std::uint64_t word) { m_words[index] = word; }

    friend constexpr ComponentMask operator&(const ComponentMask& a, const ComponentMask& b) {
        ComponentMask r;
        for (std::uint32_t i = 0; i < kWordCount; ++i)
            r.m_words[i] = a.m_words[i] & b.m_words[i];
        return r;
    }
    friend constexpr ComponentMask operator|(const ComponentMask& a, const ComponentMask& b) {
        ComponentMask r;
        for (std::uint32_t i = 0; i < kWordCount; ++i)
            r.m_words[i] = a.m_words[i] | b.m_words[i];
        return r;
    }
    friend constexpr ComponentMask operator~(const ComponentMask& a) {
        ComponentMask r;
        for (std::uint32_t i = 0; i < kWordCount; ++i)
            r.m_words[i] = ~a.m_words[i];
        return r;
    }
    ComponentMask& operator&=(const ComponentMask& b) { return *this = *this & b; }
    ComponentMask& operator|=(const ComponentMask& b) { return *this = *this | b; }
    friend constexpr bool operator==(const ComponentMask& a, const ComponentMask& b) {
        return a.m_words[0] == b.m_words[0] && a.m_words[1] == b.m_words[1] && a.m_words[2] == b.m_words[2] &&
               a.m_words[3] == b.m_words[3];
    }
    friend constexpr bool operator!=(const ComponentMask& a, const ComponentMask& b) { return !(a == b); }

private:
    static void CheckId(std::uint32_t id) {
        if (id >= kBitCount)
            ThrowInvalidPosition();
    }
    [[noreturn]] static void ThrowInvalidPosition();

    std::uint64_t m_words[kWordCount] = {};
};

} // namespace Vant
