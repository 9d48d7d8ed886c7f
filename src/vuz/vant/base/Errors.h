#pragma once

namespace Vant {

// Ends the process: logs "VANT_ABORT( message )" under the location, flushes the log and raises
// the fatal exception that the crash handler reports. Either text may be null.
[[noreturn]] void Abort(const char* message, const char* location, bool showDialog = true);

// Shows the developer box without aborting. Kind 0 information, 1 error, 2 assertion.
// Returns 0 break, 1 abort, 2 continue.
int Assert(int kind, const char* message, const char* detail, const char* location);

} // namespace Vant
