#pragma once

#include <functional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class HarnessInput;
class InitResourcesState;
class Vfs;

// The harness's "boot" state: it mounts the data location "data" of the base folder as the game's
// main resources are mounted (through a resource initialisation state it pushes on entry), logs how
// many files the file system then holds, reads its input to the end (the text is not used), and
// then asks the application to quit.
class BootHarnessState : public BaseFrameworkState {
public:
    // The file system and the input outlive the state.
    BootHarnessState(Vfs* vfs, UtfStringView baseFolder, HarnessInput& input, std::function<void()> requestQuit);
    ~BootHarnessState() override;

    VANT_SELF_AWARE_TYPE(BootHarnessState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;

private:
    Vfs* m_vfs;
    UtfString m_baseFolder;
    HarnessInput& m_input;
    std::function<void()> m_requestQuit;
    SharedPtr<InitResourcesState> m_resources;
    bool m_mounted = false;
    bool m_inputEnded = false;
    bool m_quitRequested = false;
};

} // namespace Vant
