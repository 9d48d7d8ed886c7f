#include "vuz/vant/serialization/ShortPairSerializer.h"

#include <utility>

#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

bool SerializeShortPair(Serializer& serializer, void* value, const char*, const Type&) {
    std::pair<short, short>& pair = *static_cast<std::pair<short, short>*>(value);
    serializer.Serialize<short>("first", pair.first);
    serializer.Serialize<short>("second", pair.second);
    return true;
}

} // namespace Vant
