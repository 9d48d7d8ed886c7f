#include "engine/vant/entity/team/TeamDescLoadPostprocessListener.h"

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/team/TeamComponents.h"
#include "engine/vant/entity/team/TeamDesc.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

void TeamDescLoadPostprocessListener::OnResourceLoaded(const SharedPtr<Resource>& resource) {
    auto* blueprint = dynamic_cast<EntityBlueprint*>(resource.get());
    if (!blueprint)
        return;
    const auto* desc = static_cast<const TeamDesc*>(blueprint->FindComponent(TypeHashOf<TeamDesc>(), false));
    if (!desc)
        return;
    RegisterTeamTypes(*TypeRegistry::GetInstance());
    const TeamManager& manager = TeamManager::GetDefault();
    TeamComponent* component = blueprint->AddComponentAndUnremove<TeamComponent>();
    // A template that lists its own TeamComponent too takes the team its description names.
    if (!component)
        component = static_cast<TeamComponent*>(blueprint->FindComponent(TypeHashOf<TeamComponent>(), false));
    if (component)
        component->team = manager.GetTeamId(desc->team);
}

TeamDescLoadPostprocessListener& TeamDescLoadPostprocessListener::GetInstance() {
    static TeamDescLoadPostprocessListener listener;
    return listener;
}

} // namespace Vant
