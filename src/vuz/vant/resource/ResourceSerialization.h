#pragma once

#include <type_traits>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/RegistrationHelpers.h"
#include "vuz/vant/reflection/TypeHash.h"
#include "vuz/vant/resource/ResourceHandle.h"
#include "vuz/vant/resource/ResourceHolderBase.h"

namespace Vant {

class Resource;
class Serializer;
class Type;
class TypeRegistry;

namespace ResourceSerialization {
// Serializes the resource's name under `name`. Writing gives the text recorded for `hash` (empty
// when none is). Reading a non-empty name looks it up, without loading, among the resources of
// `resourceType` in the current manager; `found` receives it (empty and logged when unknown).
// False when reading gave no name, so the caller keeps its value.
bool SerializeName(Serializer& archive, const char* name, StringHash hash, TypeHash resourceType,
                   SharedPtr<Resource>& found);
} // namespace ResourceSerialization

// Writes the held resource's name; reading puts the resource of that name (found without loading)
// in `pointer`, or empties it when the name is unknown. Always true.
bool SerializeResourcePointer(Serializer& archive, SharedPtr<Resource>& pointer, const char* field, const Type& type,
                              TypeHash resourceType);

// The type serializer of a handle type: the resource's name. Reading resolves the name without
// loading; an unknown name leaves an empty handle. Always true.
template <class Handle> bool SerializeResourceHandle(Serializer& archive, void* value, const char* name, const Type&) {
    Handle& handle = *static_cast<Handle*>(value);
    SharedPtr<Resource> found;
    if (!ResourceSerialization::SerializeName(archive, name, handle.GetNameHash(),
                                              Handle::ResourceType::GetStaticType(), found))
        return true;
    handle = found ? Handle(found) : Handle();
    return true;
}

// Files the record of a handle type with its type serializer.
template <class Handle> Type* RegisterResourceHandle(TypeRegistry& registry) {
    return RegisterResourceHandleType<Handle>(registry, &SerializeResourceHandle<Handle>);
}

// The type serializer of a holder of resources of type R: the held resource's name, resolved
// without loading. Always true.
template <class R> bool SerializeResourceHolder(Serializer& archive, void* value, const char* name, const Type& type) {
    ResourceHolderBase& holder = *static_cast<ResourceHolderBase*>(value);
    SharedPtr<Resource> pointer = holder.GetResource();
    SerializeResourcePointer(archive, pointer, name, type, R::GetStaticType());
    holder.SetResource(pointer);
    return true;
}

// Files the record "ResourceHolderBase", the base of the holder records (no fields of its own).
Type* RegisterResourceHolderBaseType(TypeRegistry& registry);

// Files the record of a holder of resources of type R: base "ResourceHolderBase", written as the
// held resource's name, a single value like a handle.
template <class Holder, class R> Type* RegisterResourceHolderType(TypeRegistry& registry) {
    static_assert(std::is_base_of_v<ResourceHolderBase, Holder>, "holders derive from ResourceHolderBase");
    RegisterResourceHolderBaseType(registry);
    Type* type = registry.GetType<Holder>();
    if (!type->GetBase())
        type->AddBase<ResourceHolderBase>();
    type->AddFlags(TypeFlags::SingleValue);
    type->SetCustomSerializer(&SerializeResourceHolder<R>);
    return type;
}

} // namespace Vant
