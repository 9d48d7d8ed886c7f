#include "vuz/vant/serialization/HashIdString.h"

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {

const StaticTypeRegistration g_queued(TypeHashOf<HashIdString>(),
                                      [](TypeRegistry& registry) { RegisterHashIdString(registry); });

} // namespace

TypeSerializeFn RegisterHashIdString(TypeRegistry& registry) {
    Type* type = registry.GetType<HashIdString>();
    registry.GetType<IdString>();
    type->AddBase(TypeHashOf<IdString>());
    type->AddFlags(TypeFlags::SingleValue);
    type->SetCustomSerializer(&SerializeHashIdString);
    return &SerializeHashIdString;
}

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
