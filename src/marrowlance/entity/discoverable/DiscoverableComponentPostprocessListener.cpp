#include "marrowlance/entity/discoverable/DiscoverableComponentPostprocessListener.h"

#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"

namespace Marrowlance {

DiscoverableComponentPostprocessListener* DiscoverableComponentPostprocessListener::GetInstance() {
    static DiscoverableComponentPostprocessListener* const instance =
        Vant::GetSingletonRegistry()->GetOrCreate<DiscoverableComponentPostprocessListener>();
    return instance;
}

DiscoverableComponentPostprocessListener::DiscoverableComponentPostprocessListener() = default;

DiscoverableComponentPostprocessListener::~DiscoverableComponentPostprocessListener() { Clear(); }

void DiscoverableComponentPostprocessListener::AddFamily(std::uint32_t nameHash, const FamilyInfo& family) {
    FamilyInfo* record = new FamilyInfo(family);
    const auto found = m_families.find(nameHash);
    if (found != m_families.end()) {
        // The index must not keep pointing at the record about to be freed.
        for (auto it = m_familyByBlueprint.begin(); it != m_familyByBlueprint.end();) {
            if (it->second == found->second)
                it = m_familyByBlueprint.erase(it);
            else
                ++it;
        }
        delete found->second;
        found->second = record;
    } else {
        m_families.emplace(nameHash, record);
    }
    for (const SubSpecies& species : record->subspecies_vec)
        for (const Vant::UtfString& blueprint : species.blueprints)
            m_familyByBlueprint[Vant::StringHash(blueprint).GetHash()] = record;
}

const FamilyInfo* DiscoverableComponentPostprocessListener::FindFamily(std::uint32_t blueprintHash) const {
    const auto found = m_familyByBlueprint.find(blueprintHash);
    return found == m_familyByBlueprint.end() ? nullptr : found->second;
}

void DiscoverableComponentPostprocessListener::Clear() {
    m_familyByBlueprint.clear();
    for (auto& entry : m_families)
        delete entry.second;
    m_families.clear();
}

} // namespace Marrowlance
