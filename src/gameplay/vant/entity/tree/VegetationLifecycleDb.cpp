#include "gameplay/vant/entity/tree/VegetationLifecycleDb.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "engine/vant/entity/EntityBlueprint.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/resource/ResourceManager.h"

namespace Vant {

namespace {

constexpr const char* kVegetationChainKey = "VegetationChain";

// Hours as text into whole minutes: text that is not a number counts as 0, and so does a value
// that does not fit (an endless or not-a-number lifetime would overflow the minute counter).
std::int32_t VegetationLifetimeMinutes(const UtfString& hours) {
    const float minutes = std::strtof(hours.c_str(), nullptr) * 60.0f;
    if (!std::isfinite(minutes))
        return 0;
    if (minutes >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (minutes <= static_cast<float>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(minutes);
}

UtfString VegetationDefaultLifetimeText() {
    if (const ConfigVariableBase* setting = ConfigVarRegistry::GetInstance()->Find("g_vegetation_lifetime"))
        return setting->GetValueString();
    return UtfString(VegetationLifecycleDb::kDefaultLifetimeText);
}

SharedPtr<Resource> FindVegetationBlueprint(StringHash name) {
    ResourceManager* manager = ResourceManager::GetInstance();
    return manager ? manager->FindResource(name, EntityBlueprint::GetStaticType()) : SharedPtr<Resource>();
}

SharedPtr<const VegetationChain>
FindVegetationChainIn(const FlatMap<std::uint32_t, SharedPtr<const VegetationChain>>& map, StringHash key) {
    const auto found = map.find(key.GetHash());
    return found != map.end() ? found->second : SharedPtr<const VegetationChain>();
}

} // namespace

VegetationLifecycleDb& VegetationLifecycleDb::GetInstance() {
    return *GetSingletonRegistry()->GetOrCreate<VegetationLifecycleDb>();
}

bool VegetationLifecycleDb::Load(SeekableStream& stream) {
    PTree tree;
    // The whole file: the chains are its top-level blocks.
    PTreeReaderKvp<PTree> reader(PTreeReaderKvp<PTree>::kComments | PTreeReaderKvp<PTree>::kWholeStream);
    reader.SetSourceName(kFilePath);
    // Errors are logged with their line; what could be read still makes the chains.
    const bool clean = reader.Read(stream, tree);

    // Built aside as plain chains, shared once complete.
    FlatMap<std::uint32_t, SharedPtr<VegetationChain>> chains;
    FlatMap<std::uint32_t, SharedPtr<VegetationChain>> chainsByBlueprint;
    const UtfString defaultLifetime = VegetationDefaultLifetimeText();
    for (const PTree::Entry& node : tree) {
        if (node.first != UtfStringView(kVegetationChainKey))
            continue;
        const StringHash name(node.second.GetValue());
        SharedPtr<VegetationChain>& chain = chains[name.GetHash()];
        if (!chain) {
            chain = MakeShared<VegetationChain>(GetAllocatorCore());
            chain->name = name;
        }
        for (const PTree::Entry& stage : node.second) {
            const SharedPtr<Resource> blueprint = FindVegetationBlueprint(StringHash(stage.first));
            if (!blueprint)
                continue;
            chainsByBlueprint.emplace(blueprint->GetNameHash().GetHash(), chain);
            VegetationChainStage& added = chain->stages.emplace_back();
            added.blueprint = ResourceHandle<EntityBlueprint>(blueprint);
            added.lifetime = VegetationLifetimeMinutes(stage.second.GetString("lifetime", defaultLifetime));
        }
    }

    FlatMap<std::uint32_t, SharedPtr<const VegetationChain>> sharedChains;
    FlatMap<std::uint32_t, SharedPtr<const VegetationChain>> sharedByBlueprint;
    for (const auto& [key, chain] : chains)
        sharedChains.emplace(key, chain);
    for (const auto& [key, chain] : chainsByBlueprint)
        sharedByBlueprint.emplace(key, chain);
    std::unique_lock lock(m_lock);
    m_chains.swap(sharedChains);
    m_chainsByBlueprint.swap(sharedByBlueprint);
    return clean;
}

SharedPtr<const VegetationChain> VegetationLifecycleDb::FindChain(StringHash name) const {
    std::shared_lock lock(m_lock);
    return FindVegetationChainIn(m_chains, name);
}

SharedPtr<const VegetationChain> VegetationLifecycleDb::FindChainForBlueprint(StringHash blueprint) const {
    std::shared_lock lock(m_lock);
    return FindVegetationChainIn(m_chainsByBlueprint, blueprint);
}

std::size_t VegetationLifecycleDb::GetChainCount() const {
    std::shared_lock lock(m_lock);
    return m_chains.size();
}

} // namespace Vant
