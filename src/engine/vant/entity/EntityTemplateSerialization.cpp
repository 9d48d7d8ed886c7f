#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/vant/entity/EntityBlueprint.h"
#include "engine/vant/entity/EntityBlueprintFile.h"
#include "engine/vant/entity/EntityTemplate.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace Vant {

struct EntityTemplateReflection {
    static constexpr std::size_t kComponents = offsetof(EntityTemplate, m_components);
    static constexpr std::size_t kChildren = offsetof(EntityTemplate, m_children);
    static constexpr std::size_t kRemoved = offsetof(EntityTemplate, m_removed);
    static constexpr std::size_t kBases = offsetof(EntityTemplate, m_bases);
    static void SetBlueprintName(EntityBlueprint& blueprint, UtfStringView name) { blueprint.SetName(name); }
};

namespace {

void* OwnOrNewTemplateComponent(CompContainer& components, TypeHash hash) {
    if (void* own = components.Find(hash))
        return own;
    return components.Add(hash);
}

const Type& TemplateComponentTypeOrThrow(const TypeRegistry& registry, TypeHash hash) {
    // The binary form holds no length for a component: a type nobody knows cannot be skipped.
    const Type* type = registry.FindType(hash);
    if (!type)
        throw SerializeException(UtfString::Format("CompContainer: no component type is registered under the "
                                                   "type hash 0x%08X; the template cannot be read",
                                                   ToUint(hash))
                                     .c_str());
    return *type;
}

// Binary: "component_count", then "type_hash" and the instance per component in hash order.
// Other writers: each component under its type name, by name. Text reading: each entry resolved
// like a component key of a blueprint file; unknown ones are skipped.
bool SerializeCompContainer(Serializer& serializer, void* value, const char*, const Type&) {
    CompContainer& components = *static_cast<CompContainer*>(value);
    TypeRegistry& registry = serializer.GetRegistry();
    const Type& intType = *registry.GetType<std::int32_t>();
    const Type& hashType = *registry.GetType<TypeHash>();
    const bool binary = serializer.IsBinary();

    if (!serializer.IsReading()) {
        if (binary) {
            auto count = static_cast<std::int32_t>(components.size());
            serializer.SerializeValue(intType, "component_count", &count);
            for (const CompContainer::Entry& entry : components) {
                const Type& type = TemplateComponentTypeOrThrow(registry, entry.hash);
                TypeHash hash = entry.hash;
                serializer.SerializeValue(hashType, "type_hash", &hash);
                serializer.SerializeValue(type, type.GetName(), entry.instance);
            }
            return true;
        }
        Vector<std::pair<const Type*, void*>> byName;
        for (const CompContainer::Entry& entry : components)
            byName.emplace_back(&TemplateComponentTypeOrThrow(registry, entry.hash), entry.instance);
        std::sort(byName.begin(), byName.end(),
                  [](const auto& a, const auto& b) { return std::strcmp(a.first->GetName(), b.first->GetName()) < 0; });
        for (const auto& [type, instance] : byName)
            serializer.SerializeValue(*type, type->GetName(), instance);
        return true;
    }

    if (binary) {
        std::int32_t count = 0;
        if (!serializer.SerializeValue(intType, "component_count", &count) || count < 0)
            throw SerializeException("CompContainer: the entry \"component_count\" is missing or negative");
        for (std::int32_t i = 0; i < count; ++i) {
            TypeHash hash{};
            if (!serializer.SerializeValue(hashType, "type_hash", &hash))
                throw SerializeException("CompContainer: a \"type_hash\" entry is missing");
            const Type& type = TemplateComponentTypeOrThrow(registry, hash);
            void* instance = OwnOrNewTemplateComponent(components, hash);
            if (!instance)
                throw SerializeException(
                    UtfString::Format("CompContainer: the component %s cannot be made", type.GetName()).c_str());
            serializer.SerializeValue(type, type.GetName(), instance);
        }
        return true;
    }
    if (serializer.GetTypeHash() != MakeTypeHash("TextSerializer"))
        throw SerializeException("CompContainer: only the text and binary serializers read templates");
    auto& text = static_cast<TextSerializer&>(serializer);
    while (const char* peeked = text.PeekChildKey()) {
        const std::string key(peeked);
        const Type* type = ResolveEntityComponentType(UtfStringView(key.c_str()), registry);
        void* instance = type ? OwnOrNewTemplateComponent(components, type->GetHash()) : nullptr;
        if (!instance) {
            text.SkipValue(key.c_str());
            continue;
        }
        if (!text.SerializeValue(*type, key.c_str(), instance))
            throw SerializeException(
                UtfString::Format("CompContainer: the component %s cannot be read", key.c_str()).c_str());
    }
    return true;
}

// Only the first base is kept, under "base_blueprint" in the template's own node; reading appends
// the blueprint of that name when the resource manager knows it already (nothing is loaded).
bool SerializeTemplateBases(Serializer& serializer, void* value, const char*, const Field&) {
    auto& bases = *static_cast<EntityTemplate::Bases*>(value);
    const Type& textType = *serializer.GetRegistry().GetType<UtfString>();
    UtfString name;
    if (!serializer.IsReading()) {
        if (!bases.empty() && bases.front())
            name = bases.front()->GetName();
        serializer.SerializeValue(textType, "base_blueprint", &name);
        return true;
    }
    if (!serializer.SerializeValue(textType, "base_blueprint", &name) || name.empty())
        return true;
    ResourceManager* manager = ResourceManager::GetInstance();
    if (!manager)
        return true;
    SharedPtr<Resource> found = manager->FindResource(StringHash(name), EntityBlueprint::GetStaticType());
    if (found)
        bases.push_back(SharedPtr<EntityBlueprint>(std::static_pointer_cast<EntityBlueprint>(found)));
    return true;
}

// "name", then the template's fields in the same node.
bool SerializeEntityBlueprint(Serializer& serializer, void* value, const char*, const Type&) {
    auto& blueprint = *static_cast<EntityBlueprint*>(value);
    TypeRegistry& registry = serializer.GetRegistry();
    const Type& textType = *registry.GetType<UtfString>();
    UtfString name = blueprint.GetName();
    serializer.SerializeValue(textType, "name", &name);
    if (serializer.IsReading())
        EntityTemplateReflection::SetBlueprintName(blueprint, name);
    auto* templ = static_cast<EntityTemplate*>(&blueprint);
    for (const FieldTableEntry& entry : registry.GetType<EntityTemplate>()->GetFields()) {
        const Field& field = entry.field;
        void* member = field.GetValuePtr(templ);
        if (FieldSerializeFn custom = field.GetCustomSerializer()) {
            if (!custom(serializer, member, field.GetName(), field))
                throw SerializeException("EntityBlueprint: a template field could not be serialized");
            continue;
        }
        serializer.SerializeValue(*field.GetType(), field.GetName(), member, field.GetPointerKind());
    }
    return true;
}

} // namespace

void RegisterEntityTemplateTypes(TypeRegistry& registry) {
    Type* container = registry.GetType<CompContainer>();
    container->SetCustomSerializer(&SerializeCompContainer);
    Type* templ = registry.GetType<EntityTemplate>();
    if (templ->GetFields().empty()) {
        templ->AddField("components", container, static_cast<std::int32_t>(EntityTemplateReflection::kComponents));
        templ->AddField("children", registry.GetType<EntityTemplate::Children>(),
                        static_cast<std::int32_t>(EntityTemplateReflection::kChildren));
        templ->AddField("removed_components", registry.GetType<FlatSet<TypeHash>>(),
                        static_cast<std::int32_t>(EntityTemplateReflection::kRemoved));
        templ
            ->AddField("base_blueprints", registry.GetType<EntityTemplate::Bases>(),
                       static_cast<std::int32_t>(EntityTemplateReflection::kBases))
            .SetCustomSerializer(&SerializeTemplateBases);
    }
    registry.GetType<EntityBlueprint>()->SetCustomSerializer(&SerializeEntityBlueprint);
}

namespace EntityTemplateRegistration {
VANT_QUEUE_TYPE_REGISTRATION(EntityTemplate, &RegisterEntityTemplateTypes);
} // namespace EntityTemplateRegistration

} // namespace Vant

#pragma GCC diagnostic pop
