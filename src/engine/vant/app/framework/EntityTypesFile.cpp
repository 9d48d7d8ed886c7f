#include "engine/vant/app/framework/EntityTypesFile.h"

#include "engine/vant/app/framework/port/EntityTypeIdsPort.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

void RegisterEntityTypeNames(MemoryStream& text, EntityTypeIdsPort& ids) {
    constexpr const char* kEntityTypesLocation = "engine/vant/app/framework/Framework";
    Log("Loaded entity types from `scripts/types.kvp`:", kEntityTypesLocation);
    while (text.Tell() < text.GetSize()) {
        const UtfStringView name = text.ReadLine();
        if (name.empty())
            continue;
        const std::int32_t id = ids.Register(name);
        if (id == EntityTypeIdsPort::kNoId) {
            // The file is outside input: one name too many must not end the program.
            Log(UtfString::Format("[ERROR] entity type `%s` left out: the limit of %u types is reached",
                                  UtfString(name).c_str(), static_cast<unsigned>(EntityTypeIdsPort::kMaxTypes))
                    .c_str(),
                kEntityTypesLocation);
            continue;
        }
        Log((" * " + UtfString(name) + UtfString::Format(" (%d)", static_cast<int>(id))).c_str(), kEntityTypesLocation);
    }
}

} // namespace Vant
