#pragma once

#include <cstdint>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class GuiScene;

// A state that shows one screen built from a named GUI definition, updated 120 times a second.
// Each update takes rendering access (the compositor "gui" over the state's graphics scene) and,
// once rendering is initialised, lets the console's key bindings run and publishes the GUI. A state
// made without a definition name has no GUI scene: it builds no screen and draws nothing. Leaving
// gives rendering access back.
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
    // The state's GUI scene; null without a definition name (or when a derived state brought a
    // scene of its own).
    GuiScene* GetGuiScene() const;

protected:
    void OnRenderingAccessAcquired() override;

private:
    UtfString m_guiDefinition;
};

} // namespace Vant
