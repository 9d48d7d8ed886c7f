// The world registrations of this directory's component types, compiled here once.

#include "engine/vant/entity/ComponentRegistration.h"
#include "marrowlance/entity/GameComponentManagers.h"
#include "marrowlance/entity/units/AINonWaveMovevementComponent.h"
#include "marrowlance/entity/units/AttackTargetComponent.h"
#include "marrowlance/entity/units/MovementModificatorComponent.h"
#include "marrowlance/entity/units/ResurrectUnitComponent.h"
#include "marrowlance/entity/units/SwarmUnitControllerComponent.h"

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
