#include "marrowlance/entity/resource/ResourceBlinkAffector.h"

#include <cstddef>

#include "engine/vant/entity/affector/Affector.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Marrowlance {

ResourceBlinkAffector::~ResourceBlinkAffector() = default;

void RegisterResourceBlinkAffectorType(Vant::TypeRegistry& registry) {
    Vant::RegisterAffectorTypes(registry);
    Vant::Type* type = registry.GetType<ResourceBlinkAffector>();
    if (!type->GetBase())
        type->AddBase<Vant::AffectorLambda>();
    if (!type->GetFields().empty())
        return;
    type->AddField<float>("power", offsetof(ResourceBlinkAffector, power));
    type->AddField<float>("time", offsetof(ResourceBlinkAffector, time));
    type->AddField<std::uint16_t>("quantity", offsetof(ResourceBlinkAffector, quantity));
    type->AddField<float>("timer", offsetof(ResourceBlinkAffector, timer));
}

namespace ResourceBlinkAffectorRegistration {
VANT_QUEUE_TYPE_REGISTRATION(ResourceBlinkAffector, &RegisterResourceBlinkAffectorType);
} // namespace ResourceBlinkAffectorRegistration

} // namespace Marrowlance

VANT_INSTANTIATE_TYPE(Marrowlance::ResourceBlinkAffector);

#pragma GCC diagnostic pop
