#pragma once

#include <deque>
#include <mutex>
#include <utility>

#include "engine/vant/entity/ComponentMask.h"
#include "engine/vant/entity/System.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Vant {

class Resource;
class ResourceManager;

// Hears of entity blueprints that were reloaded and keeps each (old, new) pair for the world's
// update. Listens to the resource manager's "EntityBlueprint" plugin from Init until destruction.
class BlueprintReloadSystem : public System, public ResourceManagerListener {
public:
    using Replacement = std::pair<SharedPtr<Resource>, SharedPtr<Resource>>;

    VANT_SELF_AWARE_TYPE(BlueprintReloadSystem)
    BlueprintReloadSystem();
    // Stops listening first, so no hook runs on a system being taken apart.
    ~BlueprintReloadSystem() override;

    // Listens when the process has a resource manager serving blueprints; otherwise stays deaf.
    void Init(World& world) override;
    void OnResourceReplaced(const SharedPtr<Resource>& previous, const SharedPtr<Resource>& replacement) override;

    // The component types re-applied beyond the blueprint's own; none unless set.
    const ComponentMask& GetExtraComponents() const { return m_extraComponents; }
    bool IsListening() const { return m_listenedTo != nullptr; }
    // Hands over the pairs heard so far, oldest first, and forgets them.
    std::deque<Replacement> TakeReplacements();

private:
    ComponentMask m_extraComponents;
    std::deque<Replacement> m_replacements;
    std::mutex m_replacementsMutex;
    ResourceManager* m_listenedTo = nullptr;
};

} // namespace Vant
