#include "vuz/vant/base/Utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Vant {

std::size_t Utf8Advance(const char* begin, const char* end, std::size_t count) noexcept {
    const char* it = begin;
    for (; count > 0 && it < end && *it != '\0'; --count)
        it = Utf8::NextChar(it, end);
    return static_cast<std::size_t>(it - begin);
}

char32_t* DecodeUtf8(const char* begin, const char* end, char32_t* out) noexcept {
    for (const char* it = begin; it < end; it = Utf8::NextChar(it, end))
        *out++ = Utf8::DecodeCodePoint(it, end);
    return out;
}

namespace Utf8 {

void Advance(const char*& cursor, const char* end, std::ptrdiff_t count) noexcept {
    for (; count > 0 && cursor < end; --count)
        cursor = NextChar(cursor, end);
}

char32_t DecodeCodePoint(const char* it, const char* end) noexcept {
    const auto lead = static_cast<unsigned char>(*it);
    const std::size_t length = CharLength(lead);
    if (length == 1)
        return lead;
    if (static_cast<std::size_t>(end - it) < length)
        return kReplacementCharacter;
    static constexpr unsigned char kPayloadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t value = lead & kPayloadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(it[i]) & 0x3F);
    return value;
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// True when the eight bytes at `it` are all ASCII, each one a character of its own.
bool AsciiWord(const char* it) noexcept {
    std::uint64_t word;
    std::memcpy(&word, it, sizeof(word));
    return (word & kHighBits) == 0;
}

std::size_t CountByFirstBytes(const char* begin, const char* end) noexcept {
    std::size_t count = 0;
    const char* it = begin;
    while (it < end) {
        if (end - it >= 8 && AsciiWord(it)) {
            it += 8;
            count += 8;
            continue;
        }
        it = NextChar(it, end);
        ++count;
    }
    return count;
}

std::size_t OffsetByFirstBytes(const char* begin, const char* end, std::size_t position) noexcept {
    const char* it = begin;
    while (position > 0 && it < end) {
        if (position >= 8 && end - it >= 8 && AsciiWord(it)) {
            it += 8;
            position -= 8;
            continue;
        }
        it = NextChar(it, end);
        --position;
    }
    return static_cast<std::size_t>(it - begin);
}

#if defined(__x86_64__)
#define VANT_UTF8_VECTOR_WALK 1

// In well-formed text every character starts at a byte that is not a continuation byte
// (10xxxxxx), so characters can be counted 32 bytes at a time. The count follows the first-byte
// rule only where each lead byte is followed by exactly the continuation bytes it announces and
// no byte is 0xF8 or above; the walk checks that for every byte it passes and reports whether it
// holds. A lead byte near the end whose continuation bytes are cut off by the end still counts
// once, as by the rule.
struct VectorWalk {
    std::size_t offset; // where the walk stopped: the start of character `limit`, or the end
    std::size_t count;  // characters before `offset`
    bool exact;
};

constexpr std::size_t kVectorMinSize = 35; // a full block, and three bytes before the last one

#define VANT_AVX2 __attribute__((target("avx2,popcnt")))

// Checks one block of 32 bytes against the three bytes before each of them and returns the bytes
// that start a character in well-formed text (bit i for byte i).
VANT_AVX2 inline __attribute__((always_inline)) std::uint32_t CheckBlock(__m256i current, __m256i before1,
                                                                         __m256i before2, __m256i before3,
                                                                         __m256i& agree, __m256i& highest) noexcept {
    // Subtracting with saturation leaves a byte non-zero only from 0xC0, 0xE0, 0xF0 up: lead
    // bytes that want one, two or three continuation bytes after them.
    const __m256i wanted =
        _mm256_or_si256(_mm256_or_si256(_mm256_subs_epu8(before1, _mm256_set1_epi8(static_cast<char>(0xBF))),
                                        _mm256_subs_epu8(before2, _mm256_set1_epi8(static_cast<char>(0xDF)))),
                        _mm256_subs_epu8(before3, _mm256_set1_epi8(static_cast<char>(0xEF))));
    // As signed bytes, continuation bytes (0x80 to 0xBF) are the ones below -64.
    const __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), current);
    // A byte must be a continuation byte exactly when a lead byte before it asks for one.
    agree = _mm256_and_si256(agree, _mm256_xor_si256(_mm256_cmpeq_epi8(wanted, _mm256_setzero_si256()), continuation));
    highest = _mm256_max_epu8(highest, current);
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(continuation));
}

VANT_AVX2 inline __attribute__((always_inline)) __m256i LoadBlock(const char* at) noexcept {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// Index of the set bit that has `skip` set bits below it (there is one), halving the word each step.
VANT_AVX2 inline unsigned SelectBit(std::uint32_t bits, std::size_t skip) noexcept {
    unsigned index = 0;
    for (unsigned width = 16; width > 0; width /= 2) {
        const auto low = static_cast<std::size_t>(__builtin_popcount(bits & ((std::uint32_t(1) << width) - 1)));
        if (skip >= low) {
            skip -= low;
            bits >>= width;
            index += width;
        }
    }
    return index;
}

VANT_AVX2 VectorWalk WalkAvx2(const char* begin, const char* end, std::size_t limit) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    __m256i agree = _mm256_set1_epi8(-1);
    __m256i highest = _mm256_setzero_si256();
    std::size_t count = 0;
    std::size_t offset = size;

    // Nothing lies before the first block: zero bytes are shifted in.
    const __m256i first = LoadBlock(begin);
    const __m256i carried = _mm256_permute2x128_si256(_mm256_setzero_si256(), first, 0x21);
    std::uint32_t starts =
        CheckBlock(first, _mm256_alignr_epi8(first, carried, 15), _mm256_alignr_epi8(first, carried, 14),
                   _mm256_alignr_epi8(first, carried, 13), agree, highest);
    std::size_t here = static_cast<std::size_t>(__builtin_popcount(starts));
    // Where the block holding the start of character `limit` begins, once found.
    std::size_t found = size;
    if (limit < here) {
        found = 0;
    } else {
        count = here;
        std::size_t next = 32;
        for (; next + 32 <= size; next += 32) {
            const char* block = begin + next;
            const __m256i current = LoadBlock(block);
            const __m256i before3 = LoadBlock(block - 3);
            if (_mm256_movemask_epi8(_mm256_or_si256(current, before3)) == 0) {
                // ASCII, with nothing before it asking for continuation bytes: 32 characters.
                starts = ~std::uint32_t(0);
                here = 32;
            } else {
                starts = CheckBlock(current, LoadBlock(block - 1), LoadBlock(block - 2), before3, agree, highest);
                here = static_cast<std::size_t>(__builtin_popcount(starts));
            }
            if (limit - count < here) {
                found = next;
                break;
            }
            count += here;
        }
        if (found == size && next < size) {
            // The last block ends at the end; only the bytes not walked yet count.
            const char* block = end - 32;
            starts = CheckBlock(LoadBlock(block), LoadBlock(block - 1), LoadBlock(block - 2), LoadBlock(block - 3),
                                agree, highest) &
                     (~std::uint32_t(0) << (next - (size - 32)));
            here = static_cast<std::size_t>(__builtin_popcount(starts));
            if (limit - count < here)
                found = size - 32;
            else
                count += here;
        }
    }
    if (found != size) {
        offset = found + SelectBit(starts, limit - count);
        count = limit;
    }
    const __m256i over = _mm256_subs_epu8(highest, _mm256_set1_epi8(static_cast<char>(0xF7)));
    const bool wellFormed =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(agree)) == ~std::uint32_t(0) && _mm256_testz_si256(over, over);
    return {offset, count, wellFormed};
}

// CountCharacters on the vector unit: in well-formed text the characters are the bytes that are
// not continuation bytes. Only counts and checks, without the walk's per-block position test, so
// that a search can turn a byte offset into a position at about the speed of the search itself.
// False when the text does not keep to the first-byte rule (the caller then walks it).
VANT_AVX2 bool CountAvx2(const char* begin, const char* end, std::size_t& count) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    const __m256i zero = _mm256_setzero_si256();
    __m256i agree = _mm256_set1_epi8(-1);
    __m256i highest = zero;
    // Continuation bytes per lane (as negative bytes), moved into `totals` before a lane can wrap.
    __m256i lanes = zero;
    __m256i totals = zero;
    std::size_t continuations = 0;

    const __m256i first = LoadBlock(begin);
    const __m256i carried = _mm256_permute2x128_si256(zero, first, 0x21);
    continuations += 32 - static_cast<std::size_t>(__builtin_popcount(CheckBlock(
                              first, _mm256_alignr_epi8(first, carried, 15), _mm256_alignr_epi8(first, carried, 14),
                              _mm256_alignr_epi8(first, carried, 13), agree, highest)));
    std::size_t next = 32;
    while (next + 32 <= size) {
        // At most 255 blocks into the byte lanes, then their sums into 64-bit ones.
        const std::size_t stop = next + 255 * 32 < size ? next + 255 * 32 : size;
        for (; next + 32 <= stop; next += 32) {
            const char* block = begin + next;
            const __m256i current = LoadBlock(block);
            const __m256i before1 = LoadBlock(block - 1);
            const __m256i before2 = LoadBlock(block - 2);
            const __m256i before3 = LoadBlock(block - 3);
            const __m256i wanted =
                _mm256_or_si256(_mm256_or_si256(_mm256_subs_epu8(before1, _mm256_set1_epi8(static_cast<char>(0xBF))),
                                                _mm256_subs_epu8(before2, _mm256_set1_epi8(static_cast<char>(0xDF)))),
                                _mm256_subs_epu8(before3, _mm256_set1_epi8(static_cast<char>(0xEF))));
            const __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), current);
            agree = _mm256_and_si256(agree, _mm256_xor_si256(_mm256_cmpeq_epi8(wanted, zero), continuation));
            highest = _mm256_max_epu8(highest, current);
            lanes = _mm256_sub_epi8(lanes, continuation);
        }
        totals = _mm256_add_epi64(totals, _mm256_sad_epu8(lanes, zero));
        lanes = zero;
    }
    alignas(32) std::uint64_t sums[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), totals);
    continuations += static_cast<std::size_t>(sums[0] + sums[1] + sums[2] + sums[3]);
    if (next < size) {
        // The last block ends at the end; only the bytes not walked yet count.
        const char* block = end - 32;
        const std::uint32_t starts = CheckBlock(LoadBlock(block), LoadBlock(block - 1), LoadBlock(block - 2),
                                                LoadBlock(block - 3), agree, highest);
        const std::uint32_t fresh = ~std::uint32_t(0) << (next - (size - 32));
        continuations += static_cast<std::size_t>(__builtin_popcount(~starts & fresh));
    }
    const __m256i over = _mm256_subs_epu8(highest, _mm256_set1_epi8(static_cast<char>(0xF7)));
    count = size - continuations;
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(agree)) == ~std::uint32_t(0) &&
           _mm256_testz_si256(over, over);
}

// Counting and walking for text known to be well-formed: a character starts at every byte that is
// not a continuation byte, so no block needs checking.
VANT_AVX2 std::size_t CountWellFormedAvx2(const char* begin, const char* end) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i limit = _mm256_set1_epi8(-64);
    __m256i totals = zero;
    std::size_t next = 0;
    while (next + 32 <= size) {
        const std::size_t stop = next + 255 * 32 < size ? next + 255 * 32 : size;
        // Two chains of sums, so that each block waits for no more than the load.
        __m256i lanes = zero;
        __m256i others = zero;
        for (; next + 64 <= stop; next += 64) {
            lanes = _mm256_sub_epi8(lanes, _mm256_cmpgt_epi8(limit, LoadBlock(begin + next)));
            others = _mm256_sub_epi8(others, _mm256_cmpgt_epi8(limit, LoadBlock(begin + next + 32)));
        }
        if (next + 32 <= stop) {
            lanes = _mm256_sub_epi8(lanes, _mm256_cmpgt_epi8(limit, LoadBlock(begin + next)));
            next += 32;
        }
        totals =
            _mm256_add_epi64(totals, _mm256_add_epi64(_mm256_sad_epu8(lanes, zero), _mm256_sad_epu8(others, zero)));
    }
    alignas(32) std::uint64_t sums[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), totals);
    std::size_t continuations = static_cast<std::size_t>(sums[0] + sums[1] + sums[2] + sums[3]);
    if (next < size) {
        const std::uint32_t fresh = ~std::uint32_t(0) << (next - (size - 32));
        const auto marks =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(limit, LoadBlock(end - 32))));
        continuations += static_cast<std::size_t>(__builtin_popcount(marks & fresh));
    }
    return size - continuations;
}

VANT_AVX2 std::size_t OffsetWellFormedAvx2(const char* begin, const char* end, std::size_t position) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    const __m256i limit = _mm256_set1_epi8(-64);
    std::size_t count = 0;
    std::size_t next = 0;
    // 64 bytes at a time while the position lies beyond them.
    for (; next + 64 <= size; next += 64) {
        const std::uint64_t continuations =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(limit, LoadBlock(begin + next)))) |
            (std::uint64_t(static_cast<std::uint32_t>(
                 _mm256_movemask_epi8(_mm256_cmpgt_epi8(limit, LoadBlock(begin + next + 32)))))
             << 32);
        const auto here = static_cast<std::size_t>(64 - __builtin_popcountll(continuations));
        if (position - count < here)
            break;
        count += here;
    }
    for (; next + 32 <= size; next += 32) {
        const auto starts =
            ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(limit, LoadBlock(begin + next))));
        const auto here = static_cast<std::size_t>(__builtin_popcount(starts));
        if (position - count < here)
            return next + SelectBit(starts, position - count);
        count += here;
    }
    if (next < size) {
        const std::uint32_t starts =
            ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(limit, LoadBlock(end - 32)))) &
            (~std::uint32_t(0) << (next - (size - 32)));
        if (position - count < static_cast<std::size_t>(__builtin_popcount(starts)))
            return size - 32 + SelectBit(starts, position - count);
    }
    return size;
}

inline std::uint64_t NeedleWord(const char* at) noexcept {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

inline std::uint32_t NeedleHalfWord(const char* at) noexcept {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

// Needles are compared in place, 8 bytes at a time with the last word overlapping the one before:
// a library call costs more than a short needle, and would make the vector searches save their
// registers around it.
inline bool NeedleAt(const char* at, const char* needle, std::size_t size) noexcept {
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            if (NeedleWord(at + i) != NeedleWord(needle + i))
                return false;
        }
        return NeedleWord(at + size - 8) == NeedleWord(needle + size - 8);
    }
    if (size >= 4)
        return NeedleHalfWord(at) == NeedleHalfWord(needle) &&
               NeedleHalfWord(at + size - 4) == NeedleHalfWord(needle + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
        if (at[i] != needle[i])
            return false;
    }
    return true;
}

// Continuation bytes in byte lanes (each lane counting up from zero), added up.
VANT_AVX2 inline __attribute__((always_inline)) std::size_t SumLanes(__m256i lanes) noexcept {
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_add_epi64(half, _mm_unpackhi_epi64(half, half))));
}

// Bit i for byte i of the 64 bytes in two registers.
VANT_AVX2 inline __attribute__((always_inline)) std::uint64_t Mask64(__m256i low, __m256i high) noexcept {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

// One pass that both searches and counts, for texts of 64 bytes or more no shorter than the needle:
// blocks of 128 bytes without the needle's first byte only add up their continuation bytes; the
// 128 bytes that hold one are examined from the registers they were compared in, and the last
// bytes 64 at a time, the last 64 of the text shifted so that nothing past the end is read.
VANT_AVX2 std::size_t FindWellFormedAvx2(const char* begin, const char* end, const char* needle, std::size_t needleSize,
                                         std::size_t& characters) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i limit = _mm256_set1_epi8(-64);
    const __m256i first = _mm256_set1_epi8(needle[0]);
    // One past the last byte at which the needle fits.
    const std::size_t stop = size - needleSize + 1;
    // Continuation bytes before the 64 bytes being examined.
    std::size_t continuations = 0;
    // The candidates among the 64 bytes from `at` on: the offset of the first match, with its
    // position in `characters`, or the size of the text.
    const auto examine = [&](std::uint64_t candidates, std::uint64_t marks, std::size_t at) VANT_AVX2 {
        if (at >= stop)
            return size;
        if (stop - at < 64)
            candidates &= (std::uint64_t(1) << (stop - at)) - 1;
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto bit = static_cast<unsigned>(__builtin_ctzll(candidates));
            if (NeedleAt(begin + at + bit, needle, needleSize)) {
                characters = at + bit - continuations -
                             static_cast<std::size_t>(__builtin_popcountll(marks & ((std::uint64_t(1) << bit) - 1)));
                return at + bit;
            }
        }
        continuations += static_cast<std::size_t>(__builtin_popcountll(marks));
        return size;
    };
    std::size_t next = 0;
    while (next < stop) {
        __m256i a = zero, b = zero, c = zero, d = zero;
        bool hit = false;
        while (!hit && next + 128 <= size) {
            // Each lane gains at most 4 a round: 63 rounds before the lanes are emptied.
            const std::size_t last = size - next > 63 * 128 ? next + 63 * 128 : size;
            __m256i lanes = zero;
            for (; next + 128 <= last; next += 128) {
                a = LoadBlock(begin + next);
                b = LoadBlock(begin + next + 32);
                c = LoadBlock(begin + next + 64);
                d = LoadBlock(begin + next + 96);
                const __m256i hits =
                    _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, first)),
                                    _mm256_or_si256(_mm256_cmpeq_epi8(c, first), _mm256_cmpeq_epi8(d, first)));
                if (!_mm256_testz_si256(hits, hits)) {
                    hit = true;
                    break;
                }
                lanes = _mm256_sub_epi8(
                    lanes, _mm256_add_epi8(_mm256_add_epi8(_mm256_cmpgt_epi8(limit, a), _mm256_cmpgt_epi8(limit, b)),
                                           _mm256_add_epi8(_mm256_cmpgt_epi8(limit, c), _mm256_cmpgt_epi8(limit, d))));
            }
            continuations += SumLanes(lanes);
        }
        if (hit) {
            // The 128 bytes with a candidate, from the registers they were compared in.
            std::size_t found = examine(Mask64(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, first)),
                                        Mask64(_mm256_cmpgt_epi8(limit, a), _mm256_cmpgt_epi8(limit, b)), next);
            if (found == size)
                found = examine(Mask64(_mm256_cmpeq_epi8(c, first), _mm256_cmpeq_epi8(d, first)),
                                Mask64(_mm256_cmpgt_epi8(limit, c), _mm256_cmpgt_epi8(limit, d)), next + 64);
            if (found != size)
                return found;
            next += 128;
            continue;
        }
        // The rest, under 128 bytes, 64 at a time; fewer than 64 are read as the last 64, shifted.
        for (; next < stop; next += 64) {
            const std::size_t from = size - next >= 64 ? next : size - 64;
            const __m256i low = LoadBlock(begin + from);
            const __m256i high = LoadBlock(begin + from + 32);
            const auto shift = static_cast<unsigned>(next - from);
            const std::size_t found =
                examine(Mask64(_mm256_cmpeq_epi8(low, first), _mm256_cmpeq_epi8(high, first)) >> shift,
                        Mask64(_mm256_cmpgt_epi8(limit, low), _mm256_cmpgt_epi8(limit, high)) >> shift, next);
            if (found != size)
                return found;
        }
    }
    return size;
}

#define VANT_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,bmi,bmi2,popcnt")))

// With 64-byte registers the masks of a compare are plain 64-bit words: the well-formed walks count
// and select character starts with popcnt and pdep.
VANT_AVX512 inline __attribute__((always_inline)) __m512i Load64(const char* at) noexcept {
    return _mm512_loadu_si512(at);
}

// Bytes 10xxxxxx: below -64 as signed bytes.
VANT_AVX512 inline __attribute__((always_inline)) std::uint64_t Continuations(__m512i block) noexcept {
    return _mm512_cmplt_epi8_mask(block, _mm512_set1_epi8(-64));
}

VANT_AVX512 inline __attribute__((always_inline)) std::size_t Ones(std::uint64_t bits) noexcept {
    return static_cast<std::size_t>(__builtin_popcountll(bits));
}

// Offset of the set bit that has `skip` set bits below it (there is one).
VANT_AVX512 inline __attribute__((always_inline)) std::size_t SelectBit64(std::uint64_t bits,
                                                                          std::size_t skip) noexcept {
    return static_cast<std::size_t>(__builtin_ctzll(_pdep_u64(std::uint64_t(1) << skip, bits)));
}

// The last bytes of a text, fewer than 64 from `at` on, as a block whose byte i is at + i. A masked
// load is slow, so a text of 64 bytes or more loads its last 64 and shifts the masks instead
// (`shift`); only a shorter one is read through a mask, which reads nothing past the end.
struct Avx512Tail {
    __m512i block;
    unsigned shift;
    std::uint64_t valid;
};

VANT_AVX512 inline __attribute__((always_inline)) Avx512Tail LoadTail(const char* begin, std::size_t size,
                                                                      std::size_t at) noexcept {
    const std::size_t left = size - at;
    const std::uint64_t valid = (std::uint64_t(1) << left) - 1;
    if (size >= 64)
        return {Load64(begin + size - 64), static_cast<unsigned>(64 - left), valid};
    return {_mm512_maskz_loadu_epi8(valid, begin + at), 0, valid};
}

VANT_AVX512 inline __attribute__((always_inline)) std::uint64_t TailContinuations(const char* begin, std::size_t size,
                                                                                  std::size_t at) noexcept {
    const Avx512Tail tail = LoadTail(begin, size, at);
    return (Continuations(tail.block) >> tail.shift) & tail.valid;
}

VANT_AVX512 std::size_t CountWellFormedAvx512(const char* begin, const char* end) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    std::size_t continuations = 0;
    std::size_t next = 0;
    for (; next + 128 <= size; next += 128)
        continuations += Ones(Continuations(Load64(begin + next))) + Ones(Continuations(Load64(begin + next + 64)));
    if (next + 64 <= size) {
        continuations += Ones(Continuations(Load64(begin + next)));
        next += 64;
    }
    if (next < size)
        continuations += Ones(TailContinuations(begin, size, next));
    return size - continuations;
}

VANT_AVX512 std::size_t OffsetWellFormedAvx512(const char* begin, const char* end, std::size_t position) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    // Character `position` starts at least `position` bytes on: the bytes skipped are counted
    // without a test per block, and every continuation byte among them is a character still to go.
    std::size_t next = 0;
    while (position >= 128) {
        if (position > size - next)
            return size;
        const std::size_t stop = next + position;
        std::size_t continuations = 0;
        for (; next + 128 <= stop; next += 128)
            continuations += Ones(Continuations(Load64(begin + next))) + Ones(Continuations(Load64(begin + next + 64)));
        if (next + 64 <= stop) {
            continuations += Ones(Continuations(Load64(begin + next)));
            next += 64;
        }
        if (next < stop)
            continuations += Ones(Continuations(Load64(begin + stop - 64)) >> (64 - (stop - next)));
        next = stop;
        position = continuations;
    }
    // Then block by block to the block that holds it; `next` need not be a character start.
    std::size_t count = 0;
    for (; next + 64 <= size; next += 64) {
        const std::uint64_t starts = ~Continuations(Load64(begin + next));
        const std::size_t here = Ones(starts);
        if (position - count < here)
            return next + SelectBit64(starts, position - count);
        count += here;
    }
    if (next < size) {
        const Avx512Tail tail = LoadTail(begin, size, next);
        const std::uint64_t starts = ~(Continuations(tail.block) >> tail.shift) & tail.valid;
        if (position - count < Ones(starts))
            return next + SelectBit64(starts, position - count);
    }
    return size;
}

// The search of FindWellFormedAvx2 on 64-byte blocks: blocks without the needle's first byte only
// add up their continuation bytes, 128 bytes at a time.
VANT_AVX512 std::size_t FindWellFormedAvx512(const char* begin, const char* end, const char* needle,
                                             std::size_t needleSize, std::size_t& characters) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
    const __m512i first = _mm512_set1_epi8(needle[0]);
    std::size_t continuations = 0;
    std::size_t next = 0;
    // One past the last byte at which the needle fits.
    const std::size_t stop = size - needleSize + 1;
    while (next < stop) {
        for (; next + 128 <= size; next += 128) {
            const __m512i low = Load64(begin + next);
            const __m512i high = Load64(begin + next + 64);
            if ((_mm512_cmpeq_epi8_mask(low, first) | _mm512_cmpeq_epi8_mask(high, first)) != 0)
                break;
            continuations += Ones(Continuations(low)) + Ones(Continuations(high));
        }
        if (next >= stop)
            break;
        std::uint64_t candidates;
        std::uint64_t marks;
        if (next + 64 <= size) {
            const __m512i block = Load64(begin + next);
            candidates = _mm512_cmpeq_epi8_mask(block, first);
            marks = Continuations(block);
        } else {
            const Avx512Tail tail = LoadTail(begin, size, next);
            candidates = (_mm512_cmpeq_epi8_mask(tail.block, first) >> tail.shift) & tail.valid;
            marks = (Continuations(tail.block) >> tail.shift) & tail.valid;
        }
        if (stop - next < 64)
            candidates &= (std::uint64_t(1) << (stop - next)) - 1;
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctzll(candidates));
            if (NeedleAt(begin + next + bit, needle, needleSize)) {
                characters = next + bit - continuations - Ones(marks & ((std::uint64_t(1) << bit) - 1));
                return next + bit;
            }
        }
        continuations += Ones(marks);
        next += 64;
    }
    return size;
}

// How wide the vector walks may go: 0 scalar, 1 AVX2, 2 AVX-512; the machine's best unless limited.
int DetectVectorWidth() noexcept {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("popcnt"))
        return 0;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("bmi2"))
        return 2;
    return 1;
}

int g_utf8WidthLimit = 2;

int VectorWidth() noexcept {
    static const int detected = DetectVectorWidth();
    const int limit = __atomic_load_n(&g_utf8WidthLimit, __ATOMIC_RELAXED);
    return detected < limit ? detected : limit;
}

bool HasAvx2() noexcept { return VectorWidth() >= 1; }
bool HasAvx512() noexcept { return VectorWidth() >= 2; }
#endif

} // namespace

std::size_t CountCharacters(const char* begin, const char* end) noexcept {
#if defined(VANT_UTF8_VECTOR_WALK)
    if (static_cast<std::size_t>(end - begin) >= kVectorMinSize && HasAvx2()) {
        std::size_t count = 0;
        if (CountAvx2(begin, end, count))
            return count;
    }
#endif
    return CountByFirstBytes(begin, end);
}

std::size_t OffsetOfCharacter(const char* begin, const char* end, std::size_t position) noexcept {
#if defined(VANT_UTF8_VECTOR_WALK)
    if (position > 0 && static_cast<std::size_t>(end - begin) >= kVectorMinSize && HasAvx2()) {
        const VectorWalk walk = WalkAvx2(begin, end, position);
        if (walk.exact)
            return walk.offset;
    }
#endif
    return OffsetByFirstBytes(begin, end, position);
}

bool IsWellFormed(const char* begin, const char* end) noexcept {
#if defined(VANT_UTF8_VECTOR_WALK)
    if (static_cast<std::size_t>(end - begin) >= kVectorMinSize && HasAvx2()) {
        std::size_t count = 0;
        return CountAvx2(begin, end, count);
    }
#endif
    for (const char* it = begin; it < end;) {
        const auto lead = static_cast<unsigned char>(*it);
        if ((lead & 0xC0) == 0x80 || lead >= 0xF8)
            return false;
        const char* next = NextChar(it, end);
        for (++it; it < next; ++it) {
            if ((static_cast<unsigned char>(*it) & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

std::size_t CountWellFormed(const char* begin, const char* end) noexcept {
#if defined(VANT_UTF8_VECTOR_WALK)
    if (HasAvx512())
        return CountWellFormedAvx512(begin, end);
    if (static_cast<std::size_t>(end - begin) >= 32 && HasAvx2())
        return CountWellFormedAvx2(begin, end);
#endif
    std::size_t count = 0;
    for (const char* it = begin; it < end; ++it)
        count += (static_cast<unsigned char>(*it) & 0xC0) != 0x80;
    return count;
}

std::size_t OffsetOfCharacterWellFormed(const char* begin, const char* end, std::size_t position) noexcept {
#if defined(VANT_UTF8_VECTOR_WALK)
    if (position > 0 && HasAvx512())
        return OffsetWellFormedAvx512(begin, end, position);
    if (position > 0 && static_cast<std::size_t>(end - begin) >= 32 && HasAvx2())
        return OffsetWellFormedAvx2(begin, end, position);
#endif
    return OffsetByFirstBytes(begin, end, position);
}

std::size_t FindInWellFormed(const char* begin, const char* end, const char* needle, std::size_t needleSize,
                             std::size_t& characters) noexcept {
    const std::size_t size = static_cast<std::size_t>(end - begin);
#if defined(VANT_UTF8_VECTOR_WALK)
    if (needleSize != 0 && needleSize <= size && HasAvx512())
        return FindWellFormedAvx512(begin, end, needle, needleSize, characters);
    if (needleSize != 0 && needleSize <= size && size >= 64 && HasAvx2())
        return FindWellFormedAvx2(begin, end, needle, needleSize, characters);
#endif
    std::size_t count = 0;
    for (std::size_t at = 0; at + needleSize <= size; ++at) {
        if (std::memcmp(begin + at, needle, needleSize) == 0) {
            characters = count;
            return at;
        }
        count += (static_cast<unsigned char>(begin[at]) & 0xC0) != 0x80;
    }
    return size;
}

int LimitVectorWidth(int widest) noexcept {
#if defined(VANT_UTF8_VECTOR_WALK)
    return __atomic_exchange_n(&g_utf8WidthLimit, widest, __ATOMIC_RELAXED);
#else
    static_cast<void>(widest);
    return 0;
#endif
}

EncodedCodePoint EncodeCodePoint(char32_t codePoint) noexcept {
    EncodedCodePoint out;
    const auto byte = [](char32_t value) { return static_cast<char>(value & 0xFF); };
    if (codePoint < 0x80) {
        out.bytes[0] = byte(codePoint);
        out.count = 1;
    } else if (codePoint < 0x800) {
        out.bytes[0] = byte(0xC0 | (codePoint >> 6));
        out.bytes[1] = byte(0x80 | (codePoint & 0x3F));
        out.count = 2;
    } else if (codePoint < 0x10000) {
        out.bytes[0] = byte(0xE0 | (codePoint >> 12));
        out.bytes[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        out.bytes[2] = byte(0x80 | (codePoint & 0x3F));
        out.count = 3;
    } else {
        out.bytes[0] = byte(0xF0 | (codePoint >> 18));
        out.bytes[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
        out.bytes[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
        out.bytes[3] = byte(0x80 | (codePoint & 0x3F));
        out.count = 4;
    }
    return out;
}

} // namespace Utf8
} // namespace Vant
