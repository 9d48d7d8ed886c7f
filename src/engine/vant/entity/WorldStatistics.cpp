#include "engine/vant/entity/WorldStatistics.h"

#include <algorithm>
#include <string>

#include "engine/vant/entity/ComponentManagerBase.h"
#include "engine/vant/entity/Ecs.h"
#include "engine/vant/entity/EntityInfo.h"
#include "engine/vant/entity/World.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

UtfString GetWorldStatisticsText(World& world) {
    Ecs& store = world.GetEcs();
    std::size_t entities = 0, empty = 0, components = 0;
    Vector<ComponentMask> signatures;
    Vector<std::size_t> perId(ComponentMask::kBitCount, 0);
    for (std::uint32_t index = 0; index < store.GetEntityTableSize(); ++index) {
        const EntityInfo& info = store.GetEntityInfo(index);
        const ComponentMask signature = store.GetSignature(Entity::Make(index, info.generation));
        if (!store.IsAlive(Entity::Make(index, info.generation)))
            continue;
        ++entities;
        if (signature.IsEmpty()) {
            ++empty;
            continue;
        }
        components += signature.Count();
        signature.ForEach([&](std::uint32_t id) { ++perId[id]; });
        if (std::find(signatures.begin(), signatures.end(), signature) == signatures.end())
            signatures.push_back(signature);
    }
    std::string text = "entities: " + std::to_string(entities) + ", empty: " + std::to_string(empty) +
                       ", signatures: " + std::to_string(signatures.size()) +
                       ", components: " + std::to_string(components) + "\n";
    for (std::int32_t id : store.GetRegistrationOrder()) {
        const ComponentManagerBase* manager = store.GetComponentManager(id);
        if (!manager)
            continue;
        const Type* type = TypeRegistry::GetInstance()->FindType(manager->GetTypeHash());
        text += std::string(type ? type->GetName() : std::to_string(ToUint(manager->GetTypeHash()))) + ": " +
                std::to_string(perId[static_cast<std::size_t>(id)]) + "\n";
    }
    return UtfString(text.c_str());
}

} // namespace Vant
