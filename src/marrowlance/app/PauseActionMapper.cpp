#include "marrowlance/app/PauseActionMapper.h"

namespace Marrowlance {

namespace {

// Codes as the console's key names give them.
constexpr std::int32_t kPauseKeyEscape = 27;
constexpr std::int32_t kPauseKeyPadStart = 266;
constexpr std::int32_t kPauseKeyF11 = 122;

} // namespace

PauseActionMapper::PauseActionMapper() {
    BindInput("pause", kPauseKeyEscape, 1.0f);
    BindInput("pause", kPauseKeyPadStart, 1.0f);
    BindInput("debug_menu", kPauseKeyF11, 1.0f);
}

} // namespace Marrowlance
