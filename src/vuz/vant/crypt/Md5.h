#pragma once

#include "vuz/vant/base/UtfString.h"
#include <cstdint>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

// MD5 message digest (RFC 1321).
class Md5 {
public:
    Md5();

    void Update(const void* bytes, std::uint32_t length);
    // Once; a finalised object is returned unchanged.
    Md5& Finalize();
    // 32 lower-case hexadecimal characters, or "" before Finalize.
    UtfString HexDigest() const;

private:
    void Transform(const std::uint8_t block[64]);

    bool m_finalized = false;
    std::uint8_t m_buffer[64] = {};
    std::uint32_t m_count[2] = {0, 0};
    std::uint32_t m_state[4];
    std::uint8_t m_digest[16] = {};
};

UtfString Md5Hex(UtfStringView text);
UtfString Md5Hex(std::uint32_t size, const void* data);

} // namespace Vant
