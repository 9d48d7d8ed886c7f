#pragma once

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Entity.h"

namespace Marrowlance {

// The teleport points a world's teleport machines are done with. The machines themselves join this
// record with the state-machine runtime, which copies them whole.
struct TamskPointSystemDataComponent {
    TamskPointSystemDataComponent();
    TamskPointSystemDataComponent(const TamskPointSystemDataComponent& other);
    TamskPointSystemDataComponent(TamskPointSystemDataComponent&& other);
    TamskPointSystemDataComponent& operator=(const TamskPointSystemDataComponent& other);
    ~TamskPointSystemDataComponent();

    Vant::Vector<Vant::Entity> to_finish;
};

} // namespace Marrowlance
