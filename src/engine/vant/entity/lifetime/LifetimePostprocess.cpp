#include "engine/vant/entity/lifetime/LifetimePostprocess.h"

#include <algorithm>
#include <string>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityTemplateTyped.h"
#include "engine/vant/entity/lifetime/LifeTimeComponent.h"
#include "engine/vant/entity/lifetime/LifeTimeSystem.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

namespace {

template <class T> T* OwnOrAdded(EntityTemplate& source) {
    if (auto* own = static_cast<T*>(source.FindComponent(TypeHashOf<T>(), false)))
        return own;
    return source.AddComponentAndUnremove<T>();
}

} // namespace

void LifetimePostprocess::Process(EntityTemplate& source) const {
    const auto* desc = static_cast<const LifeTimeDesc*>(source.FindComponent(TypeHashOf<LifeTimeDesc>(), true));
    if (!desc)
        return;
    RegisterLifeTimeTypes(*TypeRegistry::GetInstance());
    const std::uint32_t type = desc->type;
    if (type == LifeTimeType_Effect) {
        float time = 0.0f;
        if (const std::optional<float> particle =
                m_hooks.particleDuration ? m_hooks.particleDuration(source) : std::nullopt) {
            // A particle system without end leaves the blueprint without a life time.
            if (!(*particle != 0.0f))
                return;
            time = *particle;
        }
        if (const std::optional<float> sound = m_hooks.soundDuration ? m_hooks.soundDuration(source) : std::nullopt)
            time = std::max(*sound, time);
        LifeTimeDesc* own = OwnOrAdded<LifeTimeDesc>(source);
        if (!own)
            return;
        own->time = time;
        own->type = type;
    }
    desc = static_cast<const LifeTimeDesc*>(source.FindComponent(TypeHashOf<LifeTimeDesc>(), true));
    const LifeTimeComponent value(static_cast<std::int32_t>(desc->type), desc->time, 0.0f);
    if (LifeTimeComponent* component = OwnOrAdded<LifeTimeComponent>(source))
        *component = value;
}

void LifetimePostprocess::OnResourceAdded(const SharedPtr<Resource>& resource) {
    auto* blueprint = dynamic_cast<EntityBlueprint*>(resource.get());
    if (!blueprint || !blueprint->FindComponent(TypeHashOf<LifeTimeDesc>(), true) || !m_hooks.soundNames)
        return;
    const std::optional<std::array<StringHash, 2>> names = m_hooks.soundNames(*blueprint);
    const ResourceManager* manager = ResourceManager::GetInstance();
    if (!names || !manager)
        return;
    for (const StringHash name : *names) {
        if (name.IsEmpty())
            continue;
        // Only sounds already known: adding a blueprint loads nothing.
        if (SharedPtr<Resource> sound = manager->FindResource(name, MakeTypeHash("SoundDefResource"))) {
            blueprint->AddDependency(sound);
            continue;
        }
        const char* text = name.GetString();
        const std::string message = std::string("ERROR: Invalid sound name: \"") + (text ? text : "") +
                                    "\" in blueprint \"" + blueprint->GetName().c_str() + "\"";
        Log(message.c_str(), "engine/vant/entity/lifetime/LifeTimeComponentManager:128");
    }
}

void LifetimePostprocess::OnResourceReplaced(const SharedPtr<Resource>&, const SharedPtr<Resource>& replacement) {
    OnResourceLoaded(replacement);
}

void LifetimePostprocess::OnResourceLoaded(const SharedPtr<Resource>& resource) {
    if (auto* blueprint = dynamic_cast<EntityBlueprint*>(resource.get()))
        Process(*blueprint);
}

LifetimePostprocess& LifetimePostprocess::GetInstance() {
    static LifetimePostprocess listener;
    return listener;
}

} // namespace Vant
