#pragma once

#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

// Root of the classes whose objects report their dynamic type, so that reflection finds the
// record of the object rather than of the pointer it is reached through.
class SelfAwareType {
public:
    virtual ~SelfAwareType() = default;
    // The plain class name.
    virtual const char* GetTypeName() const = 0;
    virtual TypeHash GetTypeHash() const = 0;
};

} // namespace Vant

// Inside the class body of every self-aware class: the two answers for that class.
#define VANT_SELF_AWARE_TYPE(X)                                                                                        \
    const char* GetTypeName() const override { return ::Vant::GetStaticTypeName<X>(); }                                \
    ::Vant::TypeHash GetTypeHash() const override { return ::Vant::TypeHashOf<X>(); }
