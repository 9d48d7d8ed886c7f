#include "engine/vant/app/framework/EntityTypesFile.h"

#include "engine/vant/entity/type/TypeIds.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

void RegisterEntityTypeNames(MemoryStream& text, TypeIds& ids) {
    // Ids run from 1; the registry ends the process on one name too many.
    constexpr std::size_t kMaxNames = TypeIds::kMaxTypes - 1;
    constexpr const char* kEntityTypesLocation = "engine/vant/app/framework/Framework";
    Log("Loaded entity types from `scripts/types.kvp`:", kEntityTypesLocation);
    while (text.Tell() < text.GetSize()) {
        const UtfStringView name = text.ReadLine();
        if (name.empty())
            continue;
        if (!ids.HasType(name) && ids.GetCount() >= kMaxNames) {
            // The file is outside input: one name too many must not end the program.
            Log(UtfString::Format("[ERROR] entity type `%s` left out: the limit of %u types is reached",
                                  UtfString(name).c_str(), static_cast<unsigned>(kMaxNames))
                    .c_str(),
                kEntityTypesLocation);
            continue;
        }
        const std::uint64_t id = ids.GetOrCreateTypeId(name);
        Log((" * " + UtfString(name) + UtfString::Format(" (%llu)", static_cast<unsigned long long>(id))).c_str(),
            kEntityTypesLocation);
    }
}

} // namespace Vant
