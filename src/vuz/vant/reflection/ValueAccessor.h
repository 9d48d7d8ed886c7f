#pragma once

#include "vuz/vant/reflection/ContainerAccessor.h"

namespace Vant {

// The part of the optional and variant accessors that does not depend on the value type: a
// container of at most one value, which readers fill through AppendNew alone; Insert, Erase and
// Clear leave it as it is.
class ValueAccessor : public ContainerAccessor {
public:
    void Insert(void*, void*, const Type*) override;
    void Erase(void*, std::int32_t) override;
    void Clear(void*) override;

protected:
    using ContainerAccessor::ContainerAccessor;
};

} // namespace Vant
