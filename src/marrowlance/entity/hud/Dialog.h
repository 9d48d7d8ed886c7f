#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/data/Database.h"

namespace Marrowlance {

// A dialog line of the HUD: its text and sound, when it shows and how long.
struct Dialog {
    Dialog();
    Dialog(const Dialog& other);
    Dialog(Dialog&& other);
    Dialog& operator=(const Dialog& other);
    ~Dialog();

    Vant::Database database;
    std::uint64_t speaker = 0;
    std::uint64_t portrait = 0;
    bool created = false;
    float current_time = 0.0f;
    float time = 0.0f;
    float height = 0.0f;
    float start_offset_y = 0.0f;
    bool infinite = false;
    bool slowdown_affected = false;
    Vant::UtfString localization;
    Vant::UtfString sound;
    std::int32_t priority = 0;
    Vant::UtfString dialog_id;
    float delay = 0.0f;
    float timeout = 0.0f;
    std::uint64_t audio = 0;
    bool finished = false;
    float scroll_start = 0.0f;
    float additional_offset = 0.0f;
    float cutscene_offset = 0.0f;
};

} // namespace Marrowlance
