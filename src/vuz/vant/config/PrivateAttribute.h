#pragma once

#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

// Marks a setting that the settings screens do not list.
class PrivateAttribute : public Attribute {
public:
    PrivateAttribute() = default;
    ~PrivateAttribute() override;
};

} // namespace Vant
