#include "vuz/vant/serialization/HashIdStringSerializer.h"

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/HashIdString.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

bool SerializeHashIdString(Serializer& serializer, void* value, const char* name, const Type&) {
    HashIdString& id = *static_cast<HashIdString*>(value);
    UtfString text;
    if (!serializer.IsReading()) {
        if (const char* registered = id.GetString())
            text = registered;
    }
    serializer.Serialize<UtfString>(name, text);
    if (serializer.IsReading() && !text.empty())
        id = HashIdString(UtfStringView(text));
    return true;
}

} // namespace Vant
