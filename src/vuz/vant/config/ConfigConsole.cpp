#include "vuz/vant/config/ConfigConsole.h"

#include <mutex>

#include "vuz/vant/base/Errors.h"

namespace Vant {
namespace {

std::mutex& SeamMutex() {
    static std::mutex mutex;
    return mutex;
}

ConfigBindHandler& BindHandler() {
    static ConfigBindHandler handler;
    return handler;
}

ConfigBindingsWriter& BindingsWriter() {
    static ConfigBindingsWriter writer;
    return writer;
}

} // namespace

void SetConfigBindHandler(ConfigBindHandler handler) {
    std::lock_guard<std::mutex> guard(SeamMutex());
    BindHandler() = std::move(handler);
}

void RunConfigBindHandler(UtfStringView key, UtfStringView command) {
    ConfigBindHandler handler;
    {
        std::lock_guard<std::mutex> guard(SeamMutex());
        handler = BindHandler();
    }
    // The console is looked up as a singleton that must exist.
    if (!handler)
        Abort("it != m_singletons.end()", "vuz/vant/base/SingletonFactory:59");
    handler(key, command);
}

void SetConfigBindingsWriter(ConfigBindingsWriter writer) {
    std::lock_guard<std::mutex> guard(SeamMutex());
    BindingsWriter() = std::move(writer);
}

void RunConfigBindingsWriter(UtfString& text) {
    ConfigBindingsWriter writer;
    {
        std::lock_guard<std::mutex> guard(SeamMutex());
        writer = BindingsWriter();
    }
    if (writer)
        writer(text);
}

} // namespace Vant
