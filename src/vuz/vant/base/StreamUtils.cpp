#include "vuz/vant/base/StreamUtils.h"

#include <algorithm>

#include "vuz/vant/base/IOStream.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

std::int64_t CopyStream(IOStream& target, IOStream& source, std::int64_t limit) {
    std::uint8_t chunk[256];
    std::int64_t total = 0;
    while (total < limit) {
        std::int64_t wanted = std::min<std::int64_t>(sizeof(chunk), limit - total);
        std::int64_t read = source.Read(chunk, wanted);
        if (read <= 0)
            break;
        total += read;
        if (target.Write(chunk, read) != read) {
            Log("Error : CopyStream - read != wrote", "vuz/vant/base/StreamUtils:24");
            break;
        }
    }
    return total;
}

namespace StreamUtils {

UtfStringView ReadLine(SeekableStream& stream) {
    if (auto* memory = dynamic_cast<MemoryStream*>(&stream))
        return memory->ReadLine();
    thread_local UtfString line;
    line.clear();
    char c = 0;
    while (stream.Read(&c, 1) == 1) {
        if (c == '\n')
            break;
        if (c == '\r') {
            if (stream.Read(&c, 1) == 1 && c != '\n')
                stream.Seek(-1, 1);
            break;
        }
        line.push_back(c);
    }
    return line;
}

} // namespace StreamUtils
} // namespace Vant
