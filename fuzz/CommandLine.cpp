// Command lines of any content: splitting into keys and values, and answering through the proxy.
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/AppArgsConfigProxy.h"
#include "vuz/vant/config/CommandLineArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vant::CommandLineArgs args;
    args.Parse(Vant::UtfStringView(reinterpret_cast<const char*>(data), size));
    Vant::AppArgsConfigProxy proxy(args);
    Vant::UtfString value;
    for (const auto& entry : args.GetEntries()) {
        // Every key is a whole token or the text before an "=" that is not first: never empty.
        if (entry.first.empty() || !entry.second.present || entry.first != entry.second.key)
            __builtin_trap();
        if (!proxy.TryGetValue(entry.first, value) || value != entry.second.value)
            __builtin_trap();
    }
    return 0;
}
