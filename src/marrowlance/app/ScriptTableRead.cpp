#include "marrowlance/app/ScriptTableRead.h"

#include <string>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/vfs/VfsResult.h"

namespace Marrowlance {

namespace {
constexpr const char* kScriptTableReadLocation = "marrowlance/app/ScriptTableRead";
}

bool DeliverScriptTableRead(Vant::UtfStringView path, const Vant::VfsReadResult& result, Vant::MemoryStream& stream,
                            const ScriptTableCallback& callback) {
    if (!result.Succeeded()) {
        const std::string line = "Data table \"" + std::string(path.data(), path.size()) + "\" could not be read (" +
                                 result.GetResult().ToText() + "); the table keeps what it held";
        Vant::Log(line.c_str(), kScriptTableReadLocation);
        return false;
    }
    if (!callback)
        return false;
    callback(stream);
    return true;
}

} // namespace Marrowlance
