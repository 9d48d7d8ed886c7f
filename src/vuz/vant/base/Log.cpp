#include "vuz/vant/base/Log.h"

#include <cstdio>
#include <ctime>

namespace Vant {

void Log(const char* text, const char* location, bool flush) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::printf("%02d:%02d:%02d: %s - %s\n", local.tm_hour, local.tm_min, local.tm_sec, location ? location : "",
                text ? text : "");
    if (flush)
        std::fflush(stdout);
}

void Log(const char* text, bool flush) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::printf("%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min, local.tm_sec, text ? text : "");
    if (flush)
        std::fflush(stdout);
}

} // namespace Vant
