#pragma once

#include <optional>

#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Vant {

class EntityTemplate;

// Where effect lengths come from: the particle and sound sides answer for a blueprint's template.
struct LifeTimeDurationHooks {
    // The duration of the particle system the template names; none when it names no known one.
    std::optional<float> (*particleDuration)(const EntityTemplate& source) = nullptr;
    // The longest file of the template's non-looping sounds; none when no such sound was measured.
    std::optional<float> (*soundDuration)(const EntityTemplate& source) = nullptr;
};

// Turns a blueprint's LifeTimeDesc into the LifeTimeComponent of its template when it loads or is
// replaced; an "effect" description first gets its time from the particle and sound lengths.
class LifetimePostprocess : public ResourceManagerListener {
public:
    void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) override;
    void OnResourceLoaded(const SharedPtr<Resource>& resource) override;

    void SetDurationHooks(const LifeTimeDurationHooks& hooks) { m_hooks = hooks; }
    // The steps on one template; nothing without a LifeTimeDesc (bases included).
    void Process(EntityTemplate& source) const;

    // The program's one listener.
    static LifetimePostprocess& GetInstance();

private:
    LifeTimeDurationHooks m_hooks;
};

} // namespace Vant
