#include "engine/vant/entity/blueprint/BlueprintReloadSystem.h"

#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/Resource.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

namespace {
TypeHash BlueprintResourceType() { return MakeTypeHash("EntityBlueprint"); }
} // namespace

BlueprintReloadSystem::BlueprintReloadSystem() = default;

BlueprintReloadSystem::~BlueprintReloadSystem() {
    // A manager that is no longer the process's one has gone, and its listeners with it.
    if (m_listenedTo && ResourceManager::GetInstance() == m_listenedTo)
        m_listenedTo->RemoveListener(this, BlueprintResourceType());
}

void BlueprintReloadSystem::Init(World&) {
    if (m_listenedTo)
        return;
    ResourceManager* manager = ResourceManager::GetInstance();
    if (manager && manager->AddListener(this, BlueprintResourceType()))
        m_listenedTo = manager;
}

void BlueprintReloadSystem::OnResourceReplaced(const SharedPtr<Resource>& previous,
                                               const SharedPtr<Resource>& replacement) {
    std::lock_guard<std::mutex> lock(m_replacementsMutex);
    m_replacements.emplace_back(previous, replacement);
}

std::deque<BlueprintReloadSystem::Replacement> BlueprintReloadSystem::TakeReplacements() {
    std::lock_guard<std::mutex> lock(m_replacementsMutex);
    std::deque<Replacement> taken;
    taken.swap(m_replacements);
    return taken;
}

} // namespace Vant
