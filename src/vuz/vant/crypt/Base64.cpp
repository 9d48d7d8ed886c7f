#include "vuz/vant/crypt/Base64.h"

#include <array>
#include <cstdint>
#include <exception>
#include <limits>

namespace Vant {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Index of each byte in the alphabet, or -1 when it is not part of it.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

void CheckView(UtfStringView view) {
    // Same rule as every engine view: an invalid view is a programming error.
    if (view.size() == std::numeric_limits<std::size_t>::max() || (view.data() == nullptr && view.size() != 0))
        std::terminate();
}

} // namespace

UtfString Base64::Encode(UtfStringView bytes) {
    CheckView(bytes);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    UtfString out;
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        out += kAlphabet[b2 & 63];
    }
    const std::size_t rest = size - i;
    if (rest != 0) {
        const unsigned b0 = in[i];
        const unsigned b1 = rest > 1 ? in[i + 1] : 0;
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += rest > 1 ? kAlphabet[(b1 & 15) << 2] : '=';
        out += '=';
    }
    return out;
}

UtfString Base64::Decode(UtfStringView text) {
    CheckView(text);
    UtfString out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned group[4];
    int count = 0;
    for (char c : text) {
        const int index = kDecode[static_cast<unsigned char>(c)];
        if (index < 0)
            break;
        group[count++] = static_cast<unsigned>(index);
        if (count == 4) {
            out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
            out += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
            out += static_cast<char>(((group[2] & 3) << 6) | group[3]);
            count = 0;
        }
    }
    if (count >= 2)
        out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
    if (count == 3)
        out += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
    return out;
}

UtfString Base64::Decode(const char* text, std::size_t length) { return Decode(UtfStringView(text, length)); }

} // namespace Vant
