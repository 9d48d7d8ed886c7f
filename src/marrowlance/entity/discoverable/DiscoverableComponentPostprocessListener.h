#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/UnorderedMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/ResourceManagerListener.h"

namespace Marrowlance {

// One sub-species of a bestiary family and the blueprints that belong to it.
struct SubSpecies {
    Vant::UtfString name;
    Vant::UtfString description;
    Vant::Vector<Vant::UtfString> blueprints;
};

// A bestiary family as the discoverable groups file describes it.
struct FamilyInfo {
    Vant::UtfString name;
    Vant::UtfString description;
    Vant::UtfString category;
    Vant::Vector<SubSpecies> subspecies_vec;
};

// Process-wide: the bestiary families, by the name hash of each blueprint that belongs to one.
// Filled before blueprints are post-processed; lives until the process ends.
class DiscoverableComponentPostprocessListener : public Vant::ResourceManagerListener {
public:
    using FamilyByBlueprint = Vant::UnorderedMap<std::uint32_t, const FamilyInfo*>;
    using FamilyRecords = Vant::UnorderedMap<std::uint32_t, FamilyInfo*>;

    // The instance, created empty by the singleton factory on the first call.
    static DiscoverableComponentPostprocessListener* GetInstance();

    DiscoverableComponentPostprocessListener();
    ~DiscoverableComponentPostprocessListener() override;
    DiscoverableComponentPostprocessListener(const DiscoverableComponentPostprocessListener&) = delete;
    DiscoverableComponentPostprocessListener& operator=(const DiscoverableComponentPostprocessListener&) = delete;

    // Files a family under its name hash, replacing an older one of that name, and indexes its
    // blueprints; a blueprint already indexed moves to the new family.
    void AddFamily(std::uint32_t nameHash, const FamilyInfo& family);
    // The family of a blueprint by its name hash; null when it belongs to none.
    const FamilyInfo* FindFamily(std::uint32_t blueprintHash) const;
    // Forgets every family.
    void Clear();

    const FamilyByBlueprint& GetFamiliesByBlueprint() const { return m_familyByBlueprint; }
    const FamilyRecords& GetFamilies() const { return m_families; }

private:
    // Indexes into the records of m_families, which owns them.
    FamilyByBlueprint m_familyByBlueprint;
    FamilyRecords m_families;
};

} // namespace Marrowlance
