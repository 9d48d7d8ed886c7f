#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class IOStream;
class SeekableStream;

// Copies up to limit bytes from source to target in chunks of at most 256 bytes, until the
// limit is reached or a read returns nothing. A chunk written short is logged and ends the copy.
// Returns the number of bytes read.
std::int64_t CopyStream(IOStream& target, IOStream& source, std::int64_t limit);

namespace StreamUtils {

// The next line without its end ("\n", "\r\n" or a lone "\r"); the position moves past the end.
// Empty at the end of the stream and for an empty line. For a memory stream the view points into
// its data; for other streams into a buffer of the calling thread, valid until its next call.
UtfStringView ReadLine(SeekableStream& stream);

} // namespace StreamUtils
} // namespace Vant
