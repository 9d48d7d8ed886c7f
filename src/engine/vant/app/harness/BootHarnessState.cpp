#include "engine/vant/app/harness/BootHarnessState.h"

#include "engine/vant/app/harness/HarnessInput.h"

namespace Vant {

BootHarnessState::BootHarnessState(Vfs* vfs, UtfStringView baseFolder, HarnessInput& input,
                                   std::function<void()> requestQuit)
    : ResourcesHarnessState(vfs, baseFolder, std::move(requestQuit), "Boot",
                            "engine/vant/app/harness/BootHarnessState"),
      m_input(input) {}

BootHarnessState::~BootHarnessState() = default;

bool BootHarnessState::IsDoneWaiting() {
    if (!m_inputEnded) {
        UtfString arrived;
        m_inputEnded = !m_input.Read(arrived);
    }
    return m_inputEnded;
}

} // namespace Vant
