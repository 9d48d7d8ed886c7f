#include "vuz/vant/serialization/RandomSerialization.h"

#include <string>

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/math/Random.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {

bool SerializeRandomType(Serializer& serializer, void* value, const char*, const Type&) {
    return SerializeRandomState(serializer, *static_cast<Random*>(value));
}

const StaticTypeRegistration g_randomQueued(TypeHashOf<Random>(), &RegisterRandomType);

} // namespace

bool SerializeRandomState(Serializer& serializer, Random& random) {
    switch (serializer.GetDirection()) {
    case Serializer::kWriting: {
        const std::string state = random.StateText();
        UtfString text(state.data(), state.size());
        serializer.Serialize<UtfString>("state", text);
        return true;
    }
    case Serializer::kReading: {
        UtfString text;
        if (serializer.Serialize<UtfString>("state", text))
            random.FromStateText(text.c_str());
        return true;
    }
    default:
        Abort("false", Random::kSerializeAbortLocation, true);
    }
}

void RegisterRandomType(TypeRegistry& registry) {
    Type* type = registry.GetType<Random>();
    TypeRegistry::RefreshTypeFlags(*type);
    type->SetCustomSerializer(&SerializeRandomType);
}

} // namespace Vant
