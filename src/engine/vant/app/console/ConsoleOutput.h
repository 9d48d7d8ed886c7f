#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// Receives every line the console prints, on the printing thread and under the console's lock: an
// output must not wait for a thread that needs the console.
class ConsoleOutput {
public:
    ConsoleOutput() = default;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;
    virtual ~ConsoleOutput();

    virtual void Write(const UtfString& line) = 0;
};

} // namespace Vant
