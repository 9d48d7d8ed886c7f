#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// Text that the harness takes in as it arrives, without waiting for it, from the state thread that
// polls it.
class HarnessInput {
public:
    HarnessInput() = default;
    HarnessInput(const HarnessInput&) = delete;
    HarnessInput& operator=(const HarnessInput&) = delete;
    virtual ~HarnessInput();

    // Appends what has arrived since the last call; false once the input has ended (everything
    // before the end has been handed out by then).
    virtual bool Read(UtfString& arrived) = 0;
};

} // namespace Vant
