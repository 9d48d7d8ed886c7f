#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// One container found by enumeration.
class SaveInfo {
public:
    UtfString m_name;
};

} // namespace Vant
