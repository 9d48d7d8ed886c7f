#pragma once

#include "engine/vant/entity/affector/Affector.h"
#include "engine/vant/entity/affector/AffectorLambda.h"
#include "vuz/vant/reflection/TypeBuilder.h"

namespace AffectorTestSupport {

// A behaviour that counts its updates and the time they were given, and finishes after a given
// number of them.
class CountingAffector : public Vant::AffectorLambda {
public:
    VANT_SELF_AWARE_TYPE(CountingAffector)

    void Update(Vant::World*, Vant::Entity, float dt) override {
        ++updates;
        seconds += dt;
        if (updates >= finishAfter)
            SetCompleted();
    }

    int updates = 0;
    int finishAfter = 1;
    float seconds = 0.0f;
};

// Files the class with the process's registry, under the behaviour base, once.
inline void FileCountingAffector() {
    Vant::TypeRegistry& registry = *Vant::TypeRegistry::GetInstance();
    Vant::RegisterAffectorTypes(registry);
    Vant::Type* type = registry.GetType<CountingAffector>();
    if (!type->GetBase())
        type->AddBase<Vant::AffectorLambda>();
}

} // namespace AffectorTestSupport
