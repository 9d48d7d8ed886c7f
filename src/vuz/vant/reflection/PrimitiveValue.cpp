#include "vuz/vant/reflection/PrimitiveValue.h"

#include <type_traits>

namespace Vant {

bool GetIntegerValue(const PrimitiveValue& value, long long& out) {
    return std::visit(
        [&out](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_integral_v<T>) {
                out = static_cast<long long>(held);
                return true;
            } else {
                return false;
            }
        },
        static_cast<const PrimitiveValue::variant&>(value));
}

const void* GetValueAddress(const PrimitiveValue& value) {
    return std::visit([](const auto& held) -> const void* { return &held; },
                      static_cast<const PrimitiveValue::variant&>(value));
}

} // namespace Vant
