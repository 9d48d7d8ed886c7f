#include "engine/vant/entity/trigger/TriggerComponent.h"

#include <string>

#include "engine/vant/entity/trigger/TriggerFilters.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

std::int32_t ParseTriggerOwner(UtfStringView text) {
    if (text == "parent")
        return TriggerOwner_Parent;
    return TriggerOwner_Self;
}

const char* FormatTriggerOwner(std::int32_t owner) { return owner == TriggerOwner_Parent ? "parent" : "self"; }

TriggerComponent::TriggerComponent() = default;
TriggerComponent::TriggerComponent(std::int32_t triggerOwner) : owner(triggerOwner) {}
TriggerComponent::TriggerComponent(const TriggerComponent& other) { *this = other; }
TriggerComponent::~TriggerComponent() = default;

TriggerComponent& TriggerComponent::operator=(const TriggerComponent& other) {
    if (this == &other)
        return *this;
    filters.clear();
    for (const UniquePtr<TriggerFilter>& filter : other.filters)
        if (filter)
            if (UniquePtr<TriggerFilter> copy = CloneTriggerFilter(*filter))
                filters.push_back(std::move(copy));
    ents = other.ents;
    shapes = other.shapes;
    tag = other.tag;
    collision = other.collision;
    owner = other.owner;
    enabled = other.enabled;
    return *this;
}

UniquePtr<TriggerFilter> CloneTriggerFilter(const TriggerFilter& filter) {
    TypeRegistry& registry = *TypeRegistry::GetInstance();
    RegisterTriggerFilterTypes(registry);
    const Type* type = registry.FindType(filter.GetTypeHash());
    if (!type || !type->GetCopyConstruct() || type->GetSize() == 0) {
        Log((std::string("ERROR: trigger filter `") + filter.GetTypeName() + "` has no type record; not copied")
                .c_str(),
            "engine/vant/entity/trigger/TriggerComponent");
        return UniquePtr<TriggerFilter>(nullptr, UniquePtrDeleter<TriggerFilter>(GetAllocatorCore()));
    }
    void* memory = GetAllocatorCore()->Allocate(static_cast<std::size_t>(type->GetSize()));
    if (!memory)
        return UniquePtr<TriggerFilter>(nullptr, UniquePtrDeleter<TriggerFilter>(GetAllocatorCore()));
    type->GetCopyConstruct()(memory, &filter);
    // Every filter derives from TriggerFilter alone, so the object starts with its base.
    return UniquePtr<TriggerFilter>(static_cast<TriggerFilter*>(memory),
                                    UniquePtrDeleter<TriggerFilter>(GetAllocatorCore()));
}

} // namespace Vant
