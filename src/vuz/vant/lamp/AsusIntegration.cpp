#include "vuz/vant/lamp/AsusIntegration.h"

namespace {

// A plain byte, zero before any code of the library runs: no static initialiser may touch it, as the
// switch can come before they have run.
unsigned char g_asusIntegrationDisabled = 0;

} // namespace

namespace Vant {

bool IsAsusIntegrationDisabled() { return g_asusIntegrationDisabled != 0; }

} // namespace Vant

void EnableASUSIntegration() { g_asusIntegrationDisabled = 0; }

void DisableASUSIntegration() { g_asusIntegrationDisabled = 1; }
