#pragma once

namespace Vant {

// Whether the lamp context leaves the ASUS Aura lighting devices out: set by the launcher through the
// library's DisableASUSIntegration export (an out-of-date driver), before the library's entry and
// before anything of the library has started. Read while the game starts.
bool IsAsusIntegrationDisabled();

} // namespace Vant

// The lighting switches the launcher calls, exactly one of them, before the entry.
extern "C" {
__attribute__((visibility("default"))) void EnableASUSIntegration();
__attribute__((visibility("default"))) void DisableASUSIntegration();
}
