#include "engine/vant/entity/trigger/TriggerComponent.h"

#include <cstddef>
#include <string>

#include "engine/vant/entity/physics/PhysicsGroupIds.h"
#include "engine/vant/entity/physics/PhysicsShape.h"
#include "engine/vant/entity/trigger/TriggerFilters.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/Serializer.h"

// Records name fields of classes with a virtual base by their offsets.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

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

namespace {

constexpr const char* kTriggerComponentLocation = "engine/vant/entity/trigger/TriggerComponent";

// "collision" is written as the names of its physics groups.
bool SerializeCollisionText(Serializer& serializer, void* value, const char* name, const Field&) {
    auto* mask = static_cast<std::uint32_t*>(value);
    if (serializer.IsBinary())
        return serializer.Serialize<std::uint32_t>(name, *mask);
    const PhysicsGroupIds& groups = PhysicsGroupIds::GetInstance();
    UtfString text = FormatPhysicsGroupMask(groups, *mask);
    if (!serializer.Serialize<UtfString>(name, text))
        return false;
    if (serializer.IsReading())
        *mask = ParsePhysicsGroupMask(groups, text, kTriggerComponentLocation);
    return true;
}

bool SerializeOwnerText(Serializer& serializer, void* value, const char* name, const Field&) {
    auto* owner = static_cast<std::int32_t*>(value);
    UtfString text(FormatTriggerOwner(*owner));
    if (!serializer.Serialize<UtfString>(name, text))
        return false;
    if (serializer.IsReading())
        *owner = ParseTriggerOwner(text);
    return true;
}

} // namespace

void RegisterTriggerComponentType(TypeRegistry& registry) {
    RegisterTriggerFilterTypes(registry);
    Type* type = registry.GetType<TriggerComponent>();
    if (!type->GetFields().empty())
        return;
    type->AddField<Vector<UniquePtr<TriggerFilter>>>("Filters", offsetof(TriggerComponent, filters));
    type->AddField<FlatSet<Entity>>("ents", offsetof(TriggerComponent, ents));
    type->AddField<Vector<SharedPtr<PhysicsShape>>>("Shapes", offsetof(TriggerComponent, shapes));
    type->AddField<IdString>("tag", offsetof(TriggerComponent, tag));
    type->AddField<std::uint32_t>("collision", offsetof(TriggerComponent, collision))
        .SetCustomSerializer(&SerializeCollisionText);
    type->AddField<std::int32_t>("owner", offsetof(TriggerComponent, owner)).SetCustomSerializer(&SerializeOwnerText);
    type->AddField<bool>("enabled", offsetof(TriggerComponent, enabled));
    TypeRegistry::RefreshTypeFlags(*type);
}

namespace TriggerComponentRegistration {
VANT_QUEUE_TYPE_REGISTRATION(TriggerComponent, &RegisterTriggerComponentType);
} // namespace TriggerComponentRegistration

} // namespace Vant

#pragma GCC diagnostic pop
