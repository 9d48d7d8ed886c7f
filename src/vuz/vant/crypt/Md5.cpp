#include "vuz/vant/crypt/Md5.h"

#include <cstdio>
#include <cstring>

namespace Vant {

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                            14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                            4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

inline std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

} // namespace

Md5::Md5() : m_state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476} {}

void Md5::Transform(const std::uint8_t block[64]) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[i * 4]) | (std::uint32_t(block[i * 4 + 1]) << 8) |
               (std::uint32_t(block[i * 4 + 2]) << 16) | (std::uint32_t(block[i * 4 + 3]) << 24);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void Md5::Update(const void* bytes, std::uint32_t length) {
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    std::uint32_t index = (m_count[0] >> 3) & 63;
    const std::uint32_t bitsLow = length << 3;
    m_count[0] += bitsLow;
    if (m_count[0] < bitsLow)
        ++m_count[1];
    m_count[1] += length >> 29;

    std::uint32_t i = 0;
    const std::uint32_t space = 64 - index;
    if (length >= space) {
        std::memcpy(&m_buffer[index], in, space);
        Transform(m_buffer);
        for (i = space; i + 63 < length; i += 64)
            Transform(&in[i]);
        index = 0;
    }
    if (length > i)
        std::memcpy(&m_buffer[index], &in[i], length - i);
}

Md5& Md5::Finalize() {
    if (m_finalized)
        return *this;
    std::uint8_t bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<std::uint8_t>(m_count[i / 4] >> ((i % 4) * 8));
    const std::uint32_t index = (m_count[0] >> 3) & 63;
    const std::uint32_t padLength = index < 56 ? 56 - index : 120 - index;
    static const std::uint8_t padding[64] = {0x80};
    Update(padding, padLength);
    Update(bits, 8);
    for (int i = 0; i < 16; ++i)
        m_digest[i] = static_cast<std::uint8_t>(m_state[i / 4] >> ((i % 4) * 8));
    std::memset(m_buffer, 0, sizeof(m_buffer));
    m_count[0] = m_count[1] = 0;
    m_finalized = true;
    return *this;
}

UtfString Md5::HexDigest() const {
    if (!m_finalized)
        return {};
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + i * 2, 3, "%02x", m_digest[i]);
    return UtfString(text, 32);
}

UtfString Md5Hex(UtfStringView text) {
    // Fed in pieces so that a view above 4 GiB is not cut short.
    Md5 md5;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left != 0) {
        const std::uint32_t piece = left > 0x40000000u ? 0x40000000u : static_cast<std::uint32_t>(left);
        md5.Update(data, piece);
        data += piece;
        left -= piece;
    }
    return md5.Finalize().HexDigest();
}

UtfString Md5Hex(std::uint32_t size, const void* data) {
    Md5 md5;
    if (size != 0)
        md5.Update(data, size);
    return md5.Finalize().HexDigest();
}

} // namespace Vant
