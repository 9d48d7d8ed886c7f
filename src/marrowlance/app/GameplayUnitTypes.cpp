#include "marrowlance/app/GameplayUnitTypes.h"

#include <cstddef>
#include <string_view>

#include "engine/vant/entity/System.h"
#include "engine/vant/entity/affector/Affector.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "marrowlance/app/MechActionMapper.h"
#include "marrowlance/entity/minimap/MinimapSystem.h"
#include "marrowlance/entity/resource/ResourceBlinkAffector.h"
#include "marrowlance/entity/resource/volume/ResourceVolumeSystem.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesPlacementComponent.h"
#include "marrowlance/entity/resource/volume/VolumeResourcesSpawnerComponent.h"
#include "marrowlance/entity/tamskpoint/TamskTeleportStates.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/Serializer.h"

// Offsets of members of records that hold engine containers: fixed for these plain classes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Marrowlance {

namespace {

// The names are resource names, which hold no comma; empty pieces are dropped on reading.
bool SerializeVolumeResourceNames(Vant::Serializer& serializer, void* value, const char* name, const Vant::Field&) {
    auto& names = *static_cast<Vant::Vector<Vant::UtfString>*>(value);
    std::string joined;
    if (!serializer.IsReading()) {
        for (const Vant::UtfString& entry : names) {
            if (!joined.empty())
                joined += ',';
            joined.append(entry.c_str(), entry.size());
        }
    }
    Vant::UtfString text(joined.c_str(), joined.size());
    if (!serializer.Serialize<Vant::UtfString>(name, text))
        return false;
    if (!serializer.IsReading())
        return true;
    names.clear();
    const std::string_view all(text.c_str(), text.size());
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(',', start);
        if (end == std::string_view::npos)
            end = all.size();
        if (end > start)
            names.emplace_back(all.data() + start, end - start);
        start = end + 1;
    }
    return true;
}

// The tag and the system have no fields: looking them up files them.
constexpr GameplayUnitTypeRow kGameplayUnitTypeRows[] = {
    {"AffectorLambda", &Vant::RegisterAffectorTypes},
    {"ResourceBlinkAffector", &RegisterResourceBlinkAffectorType},
    {"LifeTimeSystem", &Vant::RegisterLifeTimeTypes},
    {"MinimapSystem", &RegisterMinimapSystemType},
    {"VolumeResourcesPlacementComponent", &RegisterVolumeResourcesTypes},
    {"VolumeResourcesSpawnerComponent", &RegisterVolumeResourcesTypes},
    {"ResourceVolumeSystem", &RegisterVolumeResourcesTypes},
    {"TamskTeleportStateAppear", &RegisterTamskTeleportStateAppear},
    {"TamskTeleportStateDisappear", &RegisterTamskTeleportStateDisappear},
    {"TamskTeleportStateWait", &RegisterTamskTeleportStateWait},
    {"System", &Vant::RegisterSystemType},
    {"MechActionMapper", &RegisterMechActionMapperType},
};

} // namespace

void RegisterVolumeResourcesTypes(Vant::TypeRegistry& registry) {
    registry.GetType<VolumeResourcesPlacementComponent>();
    registry.GetType<ResourceVolumeSystem>();
    Vant::Type* spawner = registry.GetType<VolumeResourcesSpawnerComponent>();
    if (!spawner->GetFields().empty())
        return;
    spawner->AddField<Vant::Vector<Vant::UtfString>>("resources", offsetof(VolumeResourcesSpawnerComponent, resources))
        .SetCustomSerializer(&SerializeVolumeResourceNames);
    Vant::TypeRegistry::RefreshTypeFlags(*spawner);
}

std::span<const GameplayUnitTypeRow> GetGameplayUnitTypeTable() { return kGameplayUnitTypeRows; }

void RegisterGameplayUnitTypes(Vant::TypeRegistry& registry) {
    for (const GameplayUnitTypeRow& row : kGameplayUnitTypeRows)
        row.registerType(registry);
}

namespace GameplayUnitTypesRegistration {
VANT_QUEUE_TYPE_REGISTRATION(VolumeResourcesSpawnerComponent, &RegisterVolumeResourcesTypes);
} // namespace GameplayUnitTypesRegistration

} // namespace Marrowlance

#pragma GCC diagnostic pop
