#pragma once

#include <cstdint>

namespace Vant {

class IOStream;

// Copies up to limit bytes from source to target in chunks of at most 256 bytes, until the
// limit is reached or a read returns nothing. A chunk written short is logged and ends the copy.
// Returns the number of bytes read.
std::int64_t CopyStream(IOStream& target, IOStream& source, std::int64_t limit);

} // namespace Vant
