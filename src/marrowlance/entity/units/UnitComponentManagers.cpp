// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/units/AINonWaveMovevementComponent.h"
#include "marrowlance/entity/units/AttackTargetComponent.h"
#include "marrowlance/entity/units/CanoptrixComponent.h"
#include "marrowlance/entity/units/DeadStateComponent.h"
#include "marrowlance/entity/units/EggComponent.h"
#include "marrowlance/entity/units/MovementModificatorComponent.h"
#include "marrowlance/entity/units/NeutralUnitComponent.h"
#include "marrowlance/entity/units/NotAggressiveStateComponent.h"
#include "marrowlance/entity/units/ResurrectUnitComponent.h"
#include "marrowlance/entity/units/SwarmUnitControllerComponent.h"
#include "marrowlance/entity/units/WanderStateComponent.h"

template bool Vant::World::RegisterComponentManager<Marrowlance::AINonWaveMovevementComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::AttackTargetComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::MovementModificatorComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::ResurrectUnitComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::SwarmUnitControllerComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::CanoptrixComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::NotAggressiveStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::WanderStateComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::DeadStateComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool
    Vant::World::RegisterComponentManager<Marrowlance::EggComponent>(Vant::SharedPtr<Vant::ComponentManagerBase>);
template bool Vant::World::RegisterComponentManager<Marrowlance::NeutralUnitComponent>(
    Vant::SharedPtr<Vant::ComponentManagerBase>);
