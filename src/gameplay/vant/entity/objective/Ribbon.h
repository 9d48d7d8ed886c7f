#pragma once

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

// One ribbon trail of a ribbon component: drawn from an attachment, offset from it, towards its
// parent attachment.
struct Ribbon {
    IdString attachment;
    IdString parent_attachment;
    Math::Vector3 offset;
};

} // namespace Vant
