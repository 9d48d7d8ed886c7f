#include "GloamMain/SceneManager.h"

namespace Gloam {

void SceneManager::SetFogParameters(int mode, const ColourValue& colour, float density, float linearStart,
                                    float linearEnd) {
    m_fog = Fog{mode, colour, density, linearStart, linearEnd};
}

} // namespace Gloam
