#pragma once

#include <functional>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class Framework;

// The framework's console commands over its debug overlays and the audio backend. The tokens start
// with the command's name.

// "r_show_profiler", "r_show_soundgui" and "r_show_voicegui" over the overlays "profiler",
// "sound_gui" and "voice_gui": with exactly one argument, "0" hides the overlay and anything else
// shows it; other argument counts, and an overlay the framework does not have, do nothing.
void RunShowOverlayCommand(Framework& framework, const char* overlayName, const Vector<UtfString>& tokens);

// "debug_audio_restart": restarts the audio backend with the tokens, or prints that there is none.
void RunAudioRestartCommand(Framework& framework, const Vector<UtfString>& tokens,
                            const std::function<void(const char*)>& print);

} // namespace Vant
