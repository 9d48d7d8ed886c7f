#include "gameplay/vant/entity/component/HealthComponent.h"

#include <algorithm>
#include <cstddef>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {

namespace {

float ClampHealth(float value, float low, float high) { return std::max(low, std::min(value, high)); }

void RegisterHealthComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<HealthComponent>();
    type->AddField<std::int32_t>("status", offsetof(HealthComponent, status));
    type->AddField<float>("health", offsetof(HealthComponent, health));
    type->AddField<float>("max_health", offsetof(HealthComponent, max_health));
    type->AddField<std::uint32_t>("immortal_counter", offsetof(HealthComponent, immortal_counter));
    TypeRegistry::RefreshTypeFlags(*type);
}

const StaticTypeRegistration g_healthComponentQueued(TypeHashOf<HealthComponent>(), &RegisterHealthComponentType);

} // namespace

float HealthComponent::GetFraction() const { return max_health > 0.0f ? health / max_health : 0.0f; }

void HealthComponent::TakeDamage(float amount) { health = ClampHealth(health - amount, 0.0f, max_health); }

void HealthComponent::Heal(float amount) { health = ClampHealth(health + amount, 0.0f, max_health); }

void HealthComponent::SetHealth(float value) { health = ClampHealth(value, 0.0f, max_health); }

void HealthComponent::SetMaxHealth(float value) {
    const float fraction = GetFraction();
    max_health = value;
    health = ClampHealth(fraction * value, 0.0f, value);
}

bool HealthComponent::AddHealthInPercentage(float percent) {
    if (health >= max_health)
        return false;
    const float gain = ClampHealth(percent * 0.01f, 0.0f, 1.0f - GetFraction());
    health += max_health * gain;
    return true;
}

bool HealthComponent::AddHealthInUnits(float units) {
    if (health >= max_health)
        return false;
    health += ClampHealth(units, 0.0f, max_health - health);
    return true;
}

void HealthComponent::AddFlag(std::int32_t bit) {
    status |= bit;
    if (bit == HealthStatus::Immortal)
        ++immortal_counter;
}

void HealthComponent::RemoveFlag(std::int32_t bit) {
    if (bit != HealthStatus::Immortal) {
        status &= ~bit;
        return;
    }
    // A removal without a holder must not wrap the count round and leave the entity immortal for good.
    if (immortal_counter > 0)
        --immortal_counter;
    if (immortal_counter == 0)
        status &= ~bit;
}

} // namespace Vant
