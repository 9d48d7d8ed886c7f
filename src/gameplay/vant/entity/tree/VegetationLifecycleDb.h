#pragma once

#include <cstdint>
#include <shared_mutex>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/FlatMap.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/resource/ResourceHandle.h"

namespace Vant {

class EntityBlueprint;
class SeekableStream;

struct VegetationChainStage {
    ResourceHandle<EntityBlueprint> blueprint;
    std::int32_t lifetime = 0; // game minutes
};

// The growth stages of one kind of plant, in file order.
struct VegetationChain {
    StringHash name;
    Vector<VegetationChainStage> stages;
};

// The vegetation chains of "scripts/blueprint_tables/vegetation_lifecycle.dat". Chains are shared:
// a lookup keeps its chain alive, and a new load swaps in whole new tables, so readers on other
// threads never see one half built.
class VegetationLifecycleDb {
public:
    static constexpr const char* kFilePath = "scripts/blueprint_tables/vegetation_lifecycle.dat";
    // Lifetime of a stage that names none, in game hours, when "g_vegetation_lifetime" is not registered.
    static constexpr const char* kDefaultLifetimeText = "24";

    // The process-wide library, made on first use.
    static VegetationLifecycleDb& GetInstance();

    // Replaces the chains with those of the key/value text from the stream's position on: every
    // top-level "VegetationChain" node is a chain named by its value, each of its children a stage
    // named by a blueprint with an optional "lifetime" in game hours. A second chain of a name adds
    // its stages to the first; a blueprint keeps the first chain that lists it; a stage whose
    // blueprint is not known is skipped. Text errors are logged with their line and the rest is
    // used; false when there were any.
    bool Load(SeekableStream& stream);

    SharedPtr<const VegetationChain> FindChain(StringHash name) const;
    // The chain that lists the blueprint (by the hash of the blueprint's name).
    SharedPtr<const VegetationChain> FindChainForBlueprint(StringHash blueprint) const;
    std::size_t GetChainCount() const;

private:
    mutable std::shared_mutex m_lock;
    FlatMap<std::uint32_t, SharedPtr<const VegetationChain>> m_chains;
    FlatMap<std::uint32_t, SharedPtr<const VegetationChain>> m_chainsByBlueprint;
};

} // namespace Vant
