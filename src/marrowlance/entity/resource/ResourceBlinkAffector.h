#pragma once

#include <cstdint>

#include "engine/vant/entity/affector/AffectorLambda.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

// A resource entity blinking while its amount changes: the blink's state, copied with the affector
// through its reflected record. What a blink does each frame arrives with the resource behaviour.
class ResourceBlinkAffector : public Vant::AffectorLambda {
public:
    VANT_SELF_AWARE_TYPE(ResourceBlinkAffector)
    ~ResourceBlinkAffector() override;

    float time = 0.0f;
    float power = 0.0f;
    std::uint16_t quantity = 0;
    float timer = 0.0f;
};

// Its record: based on "AffectorLambda", with "power", "time", "quantity" and "timer".
void RegisterResourceBlinkAffectorType(Vant::TypeRegistry& registry);

} // namespace Marrowlance

VANT_EXTERN_TYPE(Marrowlance::ResourceBlinkAffector);
