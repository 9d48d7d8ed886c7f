#pragma once

#include <array>
#include <optional>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Vant {

class EntityTemplate;

// Where effect lengths come from: the particle and sound sides answer for a blueprint's template.
struct LifeTimeDurationHooks {
    // The duration of the particle system the template names; none when it names no known one.
    std::optional<float> (*particleDuration)(const EntityTemplate& source) = nullptr;
    // The longest file of the template's non-looping sounds; none when no such sound was measured.
    std::optional<float> (*soundDuration)(const EntityTemplate& source) = nullptr;
    // The "name" and "start_name" of the template's sound component (bases included); none without one.
    std::optional<std::array<StringHash, 2>> (*soundNames)(const EntityTemplate& source) = nullptr;
};

// Turns a blueprint's LifeTimeDesc into the LifeTimeComponent of its template when it loads or is
// replaced; an "effect" description first gets its time from the particle and sound lengths.
// When a blueprint with a LifeTimeDesc and a sound is added, the sound definitions it names become
// its dependencies, so that they stay loaded while it lives.
class LifetimePostprocess : public ResourceManagerListener {
public:
    void OnResourceAdded(const SharedPtr<Resource>& resource) override;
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
