#pragma once

namespace Vant {

// The one log: a line goes at once, on the calling thread, to standard output and the log file.
void Log(const char* text, const char* location, bool flush = false);
void Log(const char* text, bool flush = false);

} // namespace Vant
