#include "engine/vant/entity/transform/HierarchyComponents.h"

#include <cstddef>

#include "engine/vant/entity/lifetime/IdComponent.h"
#include "engine/vant/entity/transform/SkeletonComponent.h"
#include "engine/vant/entity/transform/TransformComponent.h"
#include "engine/vant/entity/transform/TransformInstance.h"
#include "vuz/vant/config/ConstraintWithRangeAttribute.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/FieldAttributes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/Serializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

namespace {

// The semantic that tools give the local position and scale.
constexpr std::int32_t kTransformVectorSemantic = 5;

// The world part is derived data: shown to nobody and never serialized.
void RegisterTransformComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<TransformComponent>();
    if (!type->GetFields().empty())
        return;
    const auto local = static_cast<std::int32_t>(offsetof(TransformComponent, local));
    const auto world = static_cast<std::int32_t>(offsetof(TransformComponent, world));
    type->AddField<Math::Quaternion>("orientation", local + offsetof(Transform, orientation))
        .AddDisplayOrderAttribute(1);
    type->AddField<Math::Vector3>("position", local + offsetof(Transform, position))
        .AddDisplayOrderAttribute(0)
        .AddSemanticAttribute(kTransformVectorSemantic);
    auto* scaleRange = new ConstraintWithRangeAttribute();
    scaleRange->SetMinimum(0.01);
    scaleRange->SetStep(0.05);
    scaleRange->SetDefault(1.0);
    type->AddField<Math::Vector3>("scale", local + offsetof(Transform, scale))
        .AddDisplayOrderAttribute(2)
        .AddSemanticAttribute(kTransformVectorSemantic)
        .AddAttribute(scaleRange);
    type->AddField<Math::Quaternion>("world_orientation", world + offsetof(Transform, orientation))
        .AddFlags(FieldFlags::NotSerialized)
        .AddHiddenFieldAttribute();
    type->AddField<Math::Vector3>("world_position", world + offsetof(Transform, position))
        .AddFlags(FieldFlags::NotSerialized)
        .AddHiddenFieldAttribute();
    type->AddField<Math::Vector3>("world_scale", world + offsetof(Transform, scale))
        .AddFlags(FieldFlags::NotSerialized)
        .AddHiddenFieldAttribute();
}

// The key's text form is its two fields, packed into and unpacked from the 32-bit word.
bool SerializeTransformInstanceKey(Serializer& serializer, void* value, const char*, const Type&) {
    auto* key = static_cast<TransformInstance*>(value);
    unsigned int level = key->GetLevel();
    unsigned int indexWithSlot = key->GetIndexWithSlot();
    serializer.Serialize<unsigned int>("level", level);
    serializer.Serialize<unsigned int>("index_with_slot", indexWithSlot);
    if (serializer.IsReading())
        *key = TransformInstance::Make(indexWithSlot, level);
    return true;
}

void RegisterTransformInstanceTypes(TypeRegistry& registry) {
    Type* key = registry.GetType<TransformInstance>();
    key->SetCustomSerializer(&SerializeTransformInstanceKey);
    key->AddFlags(TypeFlags::LayoutExempt);
    Type* type = registry.GetType<InternalTransformComponent>();
    // Runtime state: templates never carry it.
    type->AddFlags(TypeFlags::LayoutExempt);
    if (type->GetFields().empty())
        type->AddField<TransformInstance>("instance", offsetof(InternalTransformComponent, instance));
}

void RegisterParentComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<ParentComponent>();
    if (type->GetFields().empty()) {
        type->AddField<UtfString>("attachment", offsetof(ParentComponent, attachment));
        type->AddField<Entity>("parent", offsetof(ParentComponent, parent));
    }
}

void RegisterAttachmentDescType(TypeRegistry& registry) {
    Type* type = registry.GetType<AttachmentDesc>();
    if (type->GetFields().empty())
        type->AddField<UtfString>("attachment", offsetof(AttachmentDesc, attachment)).AddHiddenFieldAttribute();
}

void RegisterIdComponentType(TypeRegistry& registry) {
    Type* type = registry.GetType<IdComponent>();
    if (type->GetFields().empty()) {
        type->AddField<StringHash>("name_hash", offsetof(IdComponent, nameHash)).AddFlags(FieldFlags::NotSerialized);
        type->AddField<StringHash>("group_hash", offsetof(IdComponent, groupHash)).AddFlags(FieldFlags::NotSerialized);
        type->AddField<UtfString>("name", offsetof(IdComponent, name));
        type->AddField<UtfString>("group", offsetof(IdComponent, group));
    }
}

void RegisterSkeletonComponentType(TypeRegistry& registry) { registry.GetType<SkeletonComponent>(); }

} // namespace

void RegisterHierarchyComponentTypes(TypeRegistry& registry) {
    RegisterTransformComponentType(registry);
    RegisterTransformInstanceTypes(registry);
    RegisterParentComponentType(registry);
    RegisterAttachmentDescType(registry);
    RegisterIdComponentType(registry);
    RegisterSkeletonComponentType(registry);
}

} // namespace Vant

#pragma GCC diagnostic pop
