#include "marrowlance/entity/weapon/ShockWaveDamageComponent.h"

namespace Marrowlance {

ShockWaveDamageComponent::ShockWaveDamageComponent() = default;
ShockWaveDamageComponent::ShockWaveDamageComponent(const ShockWaveDamageComponent& other) = default;
ShockWaveDamageComponent::ShockWaveDamageComponent(ShockWaveDamageComponent&& other) = default;
ShockWaveDamageComponent& ShockWaveDamageComponent::operator=(const ShockWaveDamageComponent& other) = default;
ShockWaveDamageComponent::~ShockWaveDamageComponent() = default;

} // namespace Marrowlance
