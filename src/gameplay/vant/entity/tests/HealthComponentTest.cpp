#include <gtest/gtest.h>

#include "gameplay/vant/entity/component/HealthComponent.h"

namespace HealthComponentTest {

Vant::HealthComponent At(float health, float maxHealth) {
    Vant::HealthComponent component(maxHealth);
    component.health = health;
    return component;
}

} // namespace HealthComponentTest

TEST(HealthComponent, StartsFullAndTheReflectedDefaultIsZero) {
    const Vant::HealthComponent made(250.0f);
    EXPECT_EQ(made.health, 250.0f);
    EXPECT_EQ(made.max_health, 250.0f);
    EXPECT_EQ(made.immortal_counter, 0u);
    EXPECT_EQ(made.status, 0);
    const Vant::HealthComponent plain;
    EXPECT_EQ(plain.health, 0.0f);
    EXPECT_EQ(plain.max_health, 0.0f);
}

// Every change keeps health between 0 and the maximum.
TEST(HealthComponent, ChangesStayWithinZeroAndTheMaximum) {
    enum Op { Damage, Heal, Set, SetMax };
    struct Row {
        const char* name;
        float health, maxHealth;
        Op op;
        float value;
        float expectedHealth, expectedMax;
    };
    const Row rows[] = {
        {"damage", 80, 100, Damage, 30, 50, 100},
        {"damage past zero", 20, 100, Damage, 30, 0, 100},
        {"negative damage heals up to the maximum", 90, 100, Damage, -30, 100, 100},
        {"heal", 50, 100, Heal, 25, 75, 100},
        {"heal past the maximum", 90, 100, Heal, 25, 100, 100},
        {"set above the maximum", 10, 100, Set, 150, 100, 100},
        {"set below zero", 10, 100, Set, -5, 0, 100},
        {"new maximum keeps the fraction", 50, 100, SetMax, 300, 150, 300},
        {"new maximum without an old one", 0, 0, SetMax, 300, 0, 300},
        {"maximum of zero", 50, 100, SetMax, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Vant::HealthComponent health = HealthComponentTest::At(row.health, row.maxHealth);
        switch (row.op) {
        case Damage:
            health.TakeDamage(row.value);
            break;
        case Heal:
            health.Heal(row.value);
            break;
        case Set:
            health.SetHealth(row.value);
            break;
        case SetMax:
            health.SetMaxHealth(row.value);
            break;
        }
        EXPECT_FLOAT_EQ(health.health, row.expectedHealth);
        EXPECT_FLOAT_EQ(health.max_health, row.expectedMax);
    }
}

// Gains report whether anything was added; at full health nothing is, and no gain overfills.
TEST(HealthComponent, GainsInPercentAndUnits) {
    struct Row {
        const char* name;
        bool percent;
        float health, gain;
        bool added;
        float expected;
    };
    const Row rows[] = {
        {"percent", true, 50, 10, true, 70},
        {"percent overfilling", true, 150, 50, true, 200},
        {"percent at full", true, 200, 10, false, 200},
        {"negative percent", true, 50, -10, true, 50},
        {"units", false, 50, 30, true, 80},
        {"units overfilling", false, 190, 30, true, 200},
        {"units at full", false, 200, 30, false, 200},
        {"negative units", false, 50, -30, true, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Vant::HealthComponent health = HealthComponentTest::At(row.health, 200.0f);
        const bool added = row.percent ? health.AddHealthInPercentage(row.gain) : health.AddHealthInUnits(row.gain);
        EXPECT_EQ(added, row.added);
        EXPECT_FLOAT_EQ(health.health, row.expected);
    }
}

// Immortality is held by a count of holders; other bits come and go at once.
TEST(HealthComponent, ImmortalityIsCountedOtherFlagsAreNot) {
    Vant::HealthComponent health(10.0f);
    health.AddFlag(Vant::HealthStatus::Immortal);
    health.AddFlag(Vant::HealthStatus::Immortal);
    health.AddFlag(Vant::HealthStatus::Dead);
    EXPECT_EQ(health.immortal_counter, 2u);
    health.RemoveFlag(Vant::HealthStatus::Immortal);
    EXPECT_TRUE(health.HasFlag(Vant::HealthStatus::Immortal));
    health.RemoveFlag(Vant::HealthStatus::Dead);
    EXPECT_FALSE(health.HasFlag(Vant::HealthStatus::Dead));
    health.RemoveFlag(Vant::HealthStatus::Immortal);
    EXPECT_FALSE(health.HasFlag(Vant::HealthStatus::Immortal));
    EXPECT_EQ(health.immortal_counter, 0u);

    // A removal nobody holds leaves the count at 0 rather than wrapping round, so the next holder's
    // removal clears the bit again.
    health.RemoveFlag(Vant::HealthStatus::Immortal);
    EXPECT_EQ(health.immortal_counter, 0u);
    health.AddFlag(Vant::HealthStatus::Immortal);
    health.RemoveFlag(Vant::HealthStatus::Immortal);
    EXPECT_FALSE(health.HasFlag(Vant::HealthStatus::Immortal));
}
