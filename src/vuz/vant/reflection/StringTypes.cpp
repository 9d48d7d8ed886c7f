#include "vuz/vant/reflection/StringTypes.h"

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

template <class S> std::int32_t CompareText(const void* a, const void* b, const Type&) {
    const S& left = *static_cast<const S*>(a);
    const S& right = *static_cast<const S*>(b);
    const std::size_t size = left.size() < right.size() ? left.size() : right.size();
    int result = size == 0 ? 0 : std::memcmp(left.data(), right.data(), size);
    if (result == 0)
        result = left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

const StaticTypeRegistration g_queued(kStringTypesRegistrationKey, &RegisterStringTypes);

} // namespace

void RegisterStringTypes(TypeRegistry& registry) {
    registry.GetType<UtfString>()->SetCompare(&CompareText<UtfString>);
    registry.GetType<NarrowString>()->SetCompare(&CompareText<NarrowString>);
    registry.GetType<IdString>();
    registry.GetType<StringHash>();
}

} // namespace Vant
