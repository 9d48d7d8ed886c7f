#include <gtest/gtest.h>

#include <optional>

#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "engine/vant/entity/lifetime/LifetimePostprocess.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace LifetimePostprocessTest {

using Vant::EntityTemplate;
using Vant::LifeTimeComponent;
using Vant::LifeTimeDesc;

// What the particle and sound sides answer in the current case.
std::optional<float> g_particle;
std::optional<float> g_sound;

std::optional<float> ParticleOf(const EntityTemplate&) { return g_particle; }
std::optional<float> SoundOf(const EntityTemplate&) { return g_sound; }

const LifeTimeComponent* OwnLifeTime(const EntityTemplate& source) {
    return static_cast<const LifeTimeComponent*>(source.FindComponent(Vant::TypeHashOf<LifeTimeComponent>(), false));
}

TEST(LifetimePostprocess, EffectTimesFromParticlesAndSounds) {
    Vant::RegisterLifeTimeTypes(*Vant::TypeRegistry::GetInstance());
    Vant::LifetimePostprocess post;
    post.SetDurationHooks({&ParticleOf, &SoundOf});
    struct Case {
        const char* what;
        std::optional<float> particle;
        std::optional<float> sound;
        std::optional<float> limit; // none: no component
    };
    const Case cases[] = {
        {"particles without end", 0.0f, 4.5f, std::nullopt},
        {"particles and a longer sound", 3.0f, 4.5f, 4.5f},
        {"particles, only looping sounds", 3.0f, std::nullopt, 3.0f},
        {"particles and a shorter sound", 3.0f, 1.0f, 3.0f},
        {"a sound alone", std::nullopt, 2.0f, 2.0f},
        {"neither", std::nullopt, std::nullopt, 0.0f},
    };
    for (const Case& c : cases) {
        g_particle = c.particle;
        g_sound = c.sound;
        EntityTemplate source;
        source.AddComponentAndUnremove<LifeTimeDesc>(LifeTimeDesc{99.0f, Vant::LifeTimeType_Effect});
        post.Process(source);
        const LifeTimeComponent* life = OwnLifeTime(source);
        ASSERT_EQ(life != nullptr, c.limit.has_value()) << c.what;
        if (!life)
            continue;
        EXPECT_EQ(life->timeLimit, *c.limit) << c.what;
        EXPECT_EQ(life->type, Vant::LifeTimeType_Effect) << c.what;
        EXPECT_EQ(life->timePassed, 0.0f) << c.what;
    }
}

// Other modes take the description as it is, over a component the template carried itself.
TEST(LifetimePostprocess, DescriptionsBecomeComponents) {
    Vant::RegisterLifeTimeTypes(*Vant::TypeRegistry::GetInstance());
    Vant::LifetimePostprocess post;
    EntityTemplate source;
    source.AddComponentAndUnremove<LifeTimeDesc>(LifeTimeDesc{5.0f, Vant::LifeTimeType_Camera});
    source.AddComponentAndUnremove<LifeTimeComponent>(LifeTimeComponent(0, 1.0f, 7.0f));
    post.Process(source);
    ASSERT_NE(OwnLifeTime(source), nullptr);
    EXPECT_EQ(OwnLifeTime(source)->timeLimit, 5.0f);
    EXPECT_EQ(OwnLifeTime(source)->dissolveTime, 0.0f);
    EXPECT_EQ(OwnLifeTime(source)->type, Vant::LifeTimeType_Camera);

    EntityTemplate plain;
    post.Process(plain);
    EXPECT_EQ(OwnLifeTime(plain), nullptr);
}

} // namespace LifetimePostprocessTest
