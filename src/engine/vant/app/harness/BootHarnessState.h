#pragma once

#include <functional>

#include "engine/vant/app/harness/ResourcesHarnessState.h"

namespace Vant {

class HarnessInput;

// The harness's "boot" state: it mounts the data as the "resources" state does, reads its input to
// the end (the text is not used), and then asks the application to quit.
class BootHarnessState : public ResourcesHarnessState {
public:
    // The file system and the input outlive the state.
    BootHarnessState(Vfs* vfs, UtfStringView baseFolder, HarnessInput& input, std::function<void()> requestQuit);
    ~BootHarnessState() override;

    VANT_SELF_AWARE_TYPE(BootHarnessState)

protected:
    bool IsDoneWaiting() override;

private:
    HarnessInput& m_input;
    bool m_inputEnded = false;
};

} // namespace Vant
