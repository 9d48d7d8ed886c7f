#pragma once

#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class NativeFilePosix;

// The one log: a line goes at once, on the calling thread, to the attached debugger, standard
// output and the log file "vant_logs.txt" in the user folder. No queue, no levels.
void Log(const char* text, const char* location, bool flush = false);
// The form without a location (lines forwarded from the render layer).
void Log(const char* text, bool flush = false);

// Writes a finished line to the debugger and to standard output.
void WriteDebugOutput(const char* text);
// Writes a finished line to the log file, opening (and truncating) it on first use.
void WriteLogFile(UtfStringView text, bool flush);

// The logging switch: on from start-up and never turned off. Code that builds costly messages
// tests it first.
bool IsLoggingEnabled();

// The log file; closed until the first line reaches it. The crash report reads it back.
NativeFilePosix& GetLogFile();

} // namespace Vant
