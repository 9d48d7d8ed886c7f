#include "marrowlance/entity/gameplay/PrecacheBlueprints.h"

#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/Resource.h"

namespace Marrowlance {

namespace {

constexpr Vant::TypeHash kPrecacheStateMachineDescHash = Vant::TypeHash(Vant::HashNameBytes("StateMachineDesc", 16));

} // namespace

void CollectPrecacheBlueprint(const Vant::SharedPtr<Vant::Resource>& resource, void* context) {
    auto* lists = static_cast<PrecacheBlueprintLists*>(context);
    const auto* blueprint = dynamic_cast<const Vant::EntityBlueprint*>(resource.get());
    if (!lists || !blueprint)
        return;
    const std::uint32_t name = blueprint->GetNameHash().GetHash();
    if (!blueprint->FindComponent(kPrecacheStateMachineDescHash, true))
        lists->withoutStateMachine.push_back(name);
    lists->all.push_back(name);
}

} // namespace Marrowlance
