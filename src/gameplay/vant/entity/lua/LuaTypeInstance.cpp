#include "gameplay/vant/entity/lua/LuaTypeInstance.h"

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/serialization/ValueText.h"

namespace Vant {

bool TypeInstanceToText(const TypeInstance& instance, UtfString& text) {
    // A null pointer-held field reached by name has a type but nothing to read.
    if (!instance.GetType() || !instance.GetData())
        return false;
    const Type& type = *instance.GetType();
    if (type.GetHash() == MakeTypeHash("float")) {
        text = UtfString::Format("%.3f", static_cast<double>(*static_cast<const float*>(instance.GetData())));
        return true;
    }
    if (type.GetHash() == MakeTypeHash("double")) {
        text = UtfString::Format("%.6f", *static_cast<const double*>(instance.GetData()));
        return true;
    }
    return ToString(text, type, instance.GetData());
}

bool TypeInstanceFromText(const TypeInstance& instance, UtfStringView text) {
    if (!instance.GetType() || !instance.GetData())
        return false;
    return FromString(instance.GetData(), *instance.GetType(), text);
}

} // namespace Vant
