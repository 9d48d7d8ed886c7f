#pragma once

#include <cstdint>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

// A state that shows one screen built from a named GUI definition, updated 120 times a second.
// With a GUI scene, each update takes rendering access (the compositor "gui" over the state's
// graphics scene) and, once rendering is initialised, lets the console's key bindings run and
// publishes the GUI. Until the GUI subsystems land it has no GUI scene, so it builds no screen and
// draws nothing; leaving still gives rendering access back.
class SimpleGuiState : public BaseFrameworkState {
public:
    static constexpr float kUpdateRate = 120.0f;

    explicit SimpleGuiState(UtfStringView guiDefinition);
    ~SimpleGuiState() override;

    VANT_SELF_AWARE_TYPE(SimpleGuiState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    std::int32_t OnLeave() override;

    const UtfString& GetGuiDefinition() const { return m_guiDefinition; }

protected:
    void OnRenderingAccessAcquired() override;

private:
    UtfString m_guiDefinition;
};

} // namespace Vant
