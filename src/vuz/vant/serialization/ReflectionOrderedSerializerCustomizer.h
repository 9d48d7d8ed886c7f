#pragma once

#include "vuz/vant/serialization/SerializerCustomizer.h"

namespace Vant {

// The text serializer's customizer: values by name in the order of the type records, with the
// base customizer's steps unchanged.
class ReflectionOrderedSerializerCustomizer final : public SerializerCustomizer {
public:
    ReflectionOrderedSerializerCustomizer() = default;
    ~ReflectionOrderedSerializerCustomizer() override;
};

} // namespace Vant
