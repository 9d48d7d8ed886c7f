#pragma once

#include <cstdint>

namespace Vant {

// Reflection interface over a container value; one per container type, owned by its record.
class ContainerAccessor {
public:
    virtual ~ContainerAccessor();
};

} // namespace Vant
