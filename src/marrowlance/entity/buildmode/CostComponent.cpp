#include "marrowlance/entity/buildmode/CostComponent.h"

#include <atomic>
#include <cstdint>

#include "marrowlance/entity/buildmode/CostDesc.h"

namespace Marrowlance {

namespace {

std::atomic<GameplayResourceLookup> g_gameplayResourceLookup{nullptr};

} // namespace

CostComponent::CostComponent() = default;
CostComponent::CostComponent(const CostDesc& desc) { FillFromCostDesc(*this, desc); }
CostComponent::CostComponent(const CostComponent& other) = default;
CostComponent::CostComponent(CostComponent&& other) = default;
CostComponent& CostComponent::operator=(const CostComponent& other) = default;
CostComponent::~CostComponent() = default;

void CostComponent::AssignDesc(const CostDesc& desc) { *this = CostComponent(desc); }

void SetGameplayResourceLookup(GameplayResourceLookup lookup) {
    g_gameplayResourceLookup.store(lookup, std::memory_order_release);
}

void FillFromCostDesc(CostComponent& component, const CostDesc& desc) {
    component.is_unique = desc.is_unique;
    const GameplayResourceLookup lookup = g_gameplayResourceLookup.load(std::memory_order_acquire);
    for (const ResearchCost& entry : desc.account) {
        std::uint32_t name = 0;
        Vant::StringHash::CalcHashUtfString(entry.resource, name);
        const GameplayResourceDef* resource = lookup ? lookup(Vant::StringHash(name)) : nullptr;
        if (resource)
            component.account.limits[resource] = entry.count;
        else
            component.item_costs.push_back(entry);
    }
}

} // namespace Marrowlance
