#pragma once

namespace Vant {

// The developer box for information (kind 0), fatal errors (1) and assertions (2). Returns
// 0 break, 1 abort, 2 continue. Detail and location may be null.
int ShowDeveloperBox(int kind, const char* message, const char* detail, const char* location);

} // namespace Vant
