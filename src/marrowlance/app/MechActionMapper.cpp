#include "marrowlance/app/MechActionMapper.h"

#include "engine/vant/app/cmd/Cmd.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Marrowlance {

MechActionMapper::MechActionMapper() = default;

MechActionMapper::MechActionMapper(const MechActionMapper& other) = default;

MechActionMapper::~MechActionMapper() = default;

void RegisterMechActionMapperType(Vant::TypeRegistry& registry) {
    Vant::RegisterCameraActionMapperTypes(registry);
    Vant::Type* type = registry.GetType<MechActionMapper>();
    if (!type->GetBase())
        type->AddBase<Vant::TwinStickShooterActionMapper>();
}

namespace MechActionMapperRegistration {
VANT_QUEUE_TYPE_REGISTRATION(MechActionMapper, &RegisterMechActionMapperType);
} // namespace MechActionMapperRegistration

} // namespace Marrowlance
