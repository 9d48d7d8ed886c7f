// World registrations declared in GameComponentRegistrations.h, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/app/GameComponentPlaceholders.h"
#include "marrowlance/app/GameComponentRegistrations.h"
#include "marrowlance/entity/GameComponentManagers.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::AdaptiveMusicComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Vant::StateMachineComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::AggressiveStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::StunComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::StunDataComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::IsAliveCheckerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::ShieldComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::HealthLinkComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ShieldHighlightComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::TargetComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Vant::SimpleMoveToTargetComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::GridMarkerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::MovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::MovementDatabaseUpdateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::SpecialMovementDataComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);

template bool Vant::World::AddComponentManager<Marrowlance::AdaptiveMusicComponent>();
template bool Vant::World::AddComponentManager<Vant::StateMachineComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::NotAggressiveStateComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::WanderStateComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::AggressiveStateComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::DeadStateComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::StunComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::StunDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::CanoptrixComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::IsAliveCheckerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ShieldComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::HealthLinkComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ShieldHighlightComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MissionSystemComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::TargetFinderComponent>();
template bool Vant::World::AddComponentManager<Vant::TargetComponent>();
template bool Vant::World::AddComponentManager<Vant::SimpleMoveToTargetComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ChargeTargetCheckerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ChargeTargetFinderComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::DashTargetFinderComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::CheckTargetDistanceComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::RotateTargetCheckerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::GridMarkerComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MovementDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::MovementDatabaseUpdateComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::ItemStatComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::SpecialMovementDataComponent>();
template bool Vant::World::AddComponentManager<Marrowlance::HudQuestDataComponent>();
