#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/vant/entity/EntityTemplate.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "engine/vant/entity/lifetime/LifetimePostprocess.h"
#include "engine/vant/entity/tests/EcsTestSupport.h"
#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceImpl.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/SimpleResourcePlugin.h"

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

// Stands in for the audio side's sound definition: resources are found by the name of their type.
class SoundDefResource : public Vant::ResourceImpl<SoundDefResource> {
public:
    using ResourceImpl::ResourceImpl;
};

std::optional<std::array<Vant::StringHash, 2>> g_soundNames;
std::optional<std::array<Vant::StringHash, 2>> SoundNamesOf(const EntityTemplate&) { return g_soundNames; }

// An added blueprint with a life time keeps the sound definitions it names; an unknown name is
// reported, an empty one skipped, and nothing happens without a life time or a sound.
TEST(LifetimePostprocess, AddedBlueprintsHoldTheirKnownSounds) {
    Vant::RegisterLifeTimeTypes(*Vant::TypeRegistry::GetInstance());
    Vant::ResourceManager manager;
    auto* plugin = manager.AddPlugin(
        Vant::MakeUnique<Vant::SimpleResourcePlugin<SoundDefResource>>(Vant::GetAllocatorCore(),
                                                                    std::initializer_list<const char*>{".ess"}));
    const Vant::SharedPtr<SoundDefResource> boom =
        Vant::MakeShared<SoundDefResource>(Vant::GetAllocatorCore(), Vant::UtfStringView("boom"));
    plugin->AddResourceWithoutPath(boom);
    Vant::ResourceManager::SetInstance(&manager);
    Vant::LifetimePostprocess post;
    Vant::LifeTimeDurationHooks hooks;
    hooks.soundNames = &SoundNamesOf;
    post.SetDurationHooks(hooks);

    const auto added = [&](bool lifeTime) {
        auto blueprint =
            Vant::MakeShared<Vant::EntityBlueprint>(Vant::GetAllocatorCore(), Vant::UtfStringView("crate"));
        if (lifeTime)
            blueprint->AddComponentAndUnremove<LifeTimeDesc>(LifeTimeDesc{2.0f, Vant::LifeTimeType_Normal});
        post.OnResourceAdded(blueprint);
        return blueprint;
    };
    std::string logged;
    g_soundNames = std::array<Vant::StringHash, 2>{Vant::StringHash("boom"), Vant::StringHash("hiss")};
    {
        VantTest::LogCapture capture;
        const auto both = added(true);
        logged = capture.Take();
        ASSERT_EQ(both->GetDependencies().size(), 1u);
        EXPECT_EQ(both->GetDependencies()[0], boom);
    }
    EXPECT_NE(logged.find("ERROR: Invalid sound name: \"hiss\" in blueprint \"crate\""), std::string::npos)
        << logged;

    VantTest::LogCapture quiet;
    g_soundNames = std::array<Vant::StringHash, 2>{Vant::StringHash(""), Vant::StringHash("boom")};
    EXPECT_EQ(added(true)->GetDependencies().size(), 1u);
    EXPECT_EQ(added(false)->GetDependencies().size(), 0u) << "no life time";
    g_soundNames.reset();
    EXPECT_EQ(added(true)->GetDependencies().size(), 0u) << "no sound";
    EXPECT_EQ(quiet.Take().find("Invalid sound name"), std::string::npos);
    Vant::ResourceManager::SetInstance(nullptr);
}

} // namespace LifetimePostprocessTest
