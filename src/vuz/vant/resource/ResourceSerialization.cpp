#include "vuz/vant/resource/ResourceSerialization.h"

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

namespace ResourceSerialization {

bool SerializeName(Serializer& archive, const char* name, StringHash hash, TypeHash resourceType,
                   SharedPtr<Resource>& found) {
    UtfString text;
    if (!archive.IsReading()) {
        if (!hash.IsEmpty()) {
            if (const char* recorded = hash.GetString())
                text = recorded;
        }
        archive.Serialize<UtfString>(name, text);
        return true;
    }
    if (!archive.Serialize<UtfString>(name, text))
        return false;
    found.reset();
    if (text.empty())
        return true;
    const StringHash read{UtfStringView(text)};
    if (ResourceManager* manager = ResourceManager::GetInstance())
        found = manager->FindResource(read, resourceType);
    if (!found) {
        UtfString message = UtfString::Format("WARNING: unknown resource `%s`", text.c_str());
        Log(message.c_str());
    }
    return true;
}

} // namespace ResourceSerialization

bool SerializeResourcePointer(Serializer& archive, SharedPtr<Resource>& pointer, const char* field, const Type&,
                              TypeHash resourceType) {
    SharedPtr<Resource> found;
    const StringHash hash = pointer ? pointer->GetNameHash() : StringHash();
    if (ResourceSerialization::SerializeName(archive, field, hash, resourceType, found) && archive.IsReading())
        pointer = found;
    return true;
}

Type* RegisterResourceHolderBaseType(TypeRegistry& registry) { return registry.GetType<ResourceHolderBase>(); }

} // namespace Vant
