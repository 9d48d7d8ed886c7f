#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// A portal point: its name and kind, and how often it can still be used (-1: always).
struct TamskPointComponent {
    TamskPointComponent();
    TamskPointComponent(const TamskPointComponent& other);
    TamskPointComponent(TamskPointComponent&& other);
    TamskPointComponent& operator=(const TamskPointComponent& other);
    ~TamskPointComponent();

    Vant::UtfString name;
    Vant::UtfString type;
    std::int32_t use_count = -1;
    bool active = true;
};

// Its record: "name", "type", "active", "use_count".
void RegisterTamskPointComponentType(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::TamskPointComponent);
