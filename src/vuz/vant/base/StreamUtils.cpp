#include "vuz/vant/base/StreamUtils.h"

#include <algorithm>

#include "vuz/vant/base/IOStream.h"
#include "vuz/vant/base/Log.h"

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

} // namespace Vant
