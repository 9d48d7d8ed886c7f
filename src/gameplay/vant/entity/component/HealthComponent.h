#pragma once

#include <cstdint>

namespace Vant {

// Bits of HealthComponent::status.
struct HealthStatus {
    static constexpr std::int32_t Dead = 2;
    // Held while at least one holder keeps it (immortal_counter).
    static constexpr std::int32_t Immortal = 4;
    // Set from a blueprint's is_manual; destruction levels and trees treat such entities apart.
    static constexpr std::int32_t Manual = 8;
};

// The health of an entity that can be damaged or destroyed. Every operation keeps health between 0
// and max_health.
struct HealthComponent {
    HealthComponent() = default;
    // Full health of `initial`.
    explicit HealthComponent(float initial) : health(initial), max_health(initial) {}

    void TakeDamage(float amount);
    void Heal(float amount);
    void SetHealth(float value);
    // Keeps the fraction of health left.
    void SetMaxHealth(float value);
    // False, and nothing changes, at full health; the gain never overfills.
    bool AddHealthInPercentage(float percent);
    bool AddHealthInUnits(float units);
    // Immortal is counted: each AddFlag needs its RemoveFlag before the bit clears.
    void AddFlag(std::int32_t bit);
    void RemoveFlag(std::int32_t bit);
    bool HasFlag(std::int32_t bit) const { return (status & bit) != 0; }
    // health / max_health, or 0 without a maximum.
    float GetFraction() const;

    float health = 0.0f;
    float max_health = 0.0f;
    std::uint32_t immortal_counter = 0;
    std::int32_t status = 0;
};

} // namespace Vant
