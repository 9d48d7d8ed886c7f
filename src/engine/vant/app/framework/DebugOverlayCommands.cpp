#include "engine/vant/app/framework/DebugOverlayCommands.h"

#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/port/AudioPort.h"
#include "engine/vant/app/framework/port/OverlayPort.h"

namespace Vant {

void RunShowOverlayCommand(Framework& framework, const char* overlayName, const Vector<UtfString>& tokens) {
    if (tokens.size() != 2)
        return;
    if (OverlayPort* overlay = framework.FindOverlay(StringHash(overlayName)))
        overlay->SetVisible(tokens[1] != "0");
}

void RunAudioRestartCommand(Framework& framework, const Vector<UtfString>& tokens,
                            const std::function<void(const char*)>& print) {
    if (!framework.GetAudio().RestartBackend(tokens) && print)
        print("Error: Audio is not initialized");
}

} // namespace Vant
