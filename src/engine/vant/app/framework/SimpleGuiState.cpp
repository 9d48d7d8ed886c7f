#include "engine/vant/app/framework/SimpleGuiState.h"

namespace Vant {

SimpleGuiState::SimpleGuiState(UtfStringView guiDefinition) : m_guiDefinition(guiDefinition) {
    SetUpdateRate(kUpdateRate);
}

SimpleGuiState::~SimpleGuiState() = default;

std::int32_t SimpleGuiState::OnEnter() { return 0; }

void SimpleGuiState::OnUpdate(float) {
    // Without a GUI scene there is nothing to draw, so rendering access is not taken from others.
    if (!m_guiScene)
        return;
    AcquireRenderingAccess();
}

std::int32_t SimpleGuiState::OnLeave() {
    ReleaseRenderingAccess();
    return 0;
}

} // namespace Vant
