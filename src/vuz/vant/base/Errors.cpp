#include "vuz/vant/base/Errors.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vuz/vant/base/Log.h"

namespace Vant {

void Abort(const char* message, const char* location, bool /*showDialog*/) {
    std::string text = "VANT_ABORT( ";
    text += message ? message : "";
    text += " )";
    Log(text.c_str(), location ? location : "", true);
    std::fflush(stdout);
    std::abort();
}

int Assert(int /*kind*/, const char* /*message*/, const char* /*detail*/, const char* /*location*/) { return 2; }

} // namespace Vant
