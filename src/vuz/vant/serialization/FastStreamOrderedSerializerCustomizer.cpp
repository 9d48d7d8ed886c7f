#include "vuz/vant/serialization/FastStreamOrderedSerializerCustomizer.h"

#include <limits>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/serialization/BinarySerializationArchive.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {
namespace {

using Archive = BinarySerializationArchive;

Archive& ArchiveOf(Serializer& serializer) {
    if (serializer.GetTypeHash() != MakeTypeHash("BinarySerializer"))
        throw SerializeException("The stream-ordered customizer works only with the binary archive");
    return static_cast<Archive&>(serializer.GetArchive());
}

// Sets a member for the length of a scope.
template <class T> class Scoped {
public:
    Scoped(T& member, T value) : m_member(member), m_saved(member) { m_member = value; }
    ~Scoped() { m_member = m_saved; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    T& m_member;
    T m_saved;
};

} // namespace

FastStreamOrderedSerializerCustomizer::~FastStreamOrderedSerializerCustomizer() = default;

bool FastStreamOrderedSerializerCustomizer::SerializeValue(Serializer& serializer, const Type& type, const char* name,
                                                           void* value, PointerKind holder, std::uint32_t options) {
    Archive& archive = ArchiveOf(serializer);
    const Type& resolved = holder == PointerKind::None ? ResolveType(serializer, type) : type;
    const bool bare = m_bareElementType == &type && holder == PointerKind::None;
    Scoped<const Type*> bareScope(m_bareElementType, nullptr);
    Scoped<const void*> container(m_container, holder == PointerKind::None ? value : m_container);
    Scoped<const Type*> containerType(m_containerType, holder == PointerKind::None ? &resolved : m_containerType);

    if (!bare) {
        const std::uint8_t tag = Archive::TagOf(resolved, holder);
        if (!serializer.IsReading()) {
            archive.WriteTag(tag);
        } else {
            const std::uint8_t stored = archive.ReadTag();
            if (stored != tag) {
                archive.BeginScope(name);
                archive.Skip(stored);
                archive.EndScope(name);
                return false;
            }
        }
    }
    return SerializerCustomizer::SerializeValue(serializer, type, name, value, holder, options);
}

std::uint32_t FastStreamOrderedSerializerCustomizer::SerializeElementCount(Serializer& serializer, void* container,
                                                                           std::uint32_t count) {
    Archive& archive = ArchiveOf(serializer);
    std::uint8_t expected = Archive::kNone;
    if (container == m_container && m_containerType && m_containerType->GetAccessor()) {
        ContainerAccessor& accessor = *m_containerType->GetAccessor();
        expected = accessor.IsVariant()
                       ? std::uint8_t(Archive::kDynamic)
                       : Archive::TagOf(*accessor.GetElementType(container), accessor.GetHoldingKind(container));
    }
    if (!serializer.IsReading()) {
        archive.WriteCount(count);
        archive.WriteTag(expected);
        return count;
    }
    const std::uint64_t stored = archive.ReadCount(0);
    const std::uint8_t tag = archive.ReadTag();
    archive.CheckCount(stored, tag);
    if (stored > std::numeric_limits<std::uint32_t>::max())
        throw SerializeException(
            UtfString::Format("Corrupt BINSER archive: a count above 4294967295. Field %s", archive.GetFieldName())
                .c_str());
    if (stored == 0)
        return 0;
    if (tag != expected) {
        for (std::uint64_t i = 0; i < stored; ++i)
            archive.Skip(tag);
        return 0;
    }
    return static_cast<std::uint32_t>(stored);
}

bool FastStreamOrderedSerializerCustomizer::SkipValue(Serializer& serializer, const char* name) {
    Archive& archive = ArchiveOf(serializer);
    if (!serializer.IsReading())
        return false;
    archive.BeginScope(name);
    archive.Skip(archive.ReadTag());
    archive.EndScope(name);
    return true;
}

void FastStreamOrderedSerializerCustomizer::SerializeInScope(Serializer& serializer, const Type& type, const char* name,
                                                             void* value, PointerKind holder) {
    if (holder != PointerKind::None) {
        SerializerCustomizer::SerializeInScope(serializer, type, name, value, holder);
        return;
    }
    Scoped<const void*> container(m_container, value);
    Scoped<const Type*> containerType(m_containerType, &ResolveType(serializer, type));
    SerializerCustomizer::SerializeInScope(serializer, type, name, value, holder);
}

void FastStreamOrderedSerializerCustomizer::SerializeContainer(Serializer& serializer, const Type& type,
                                                               void* container) {
    ContainerAccessor& accessor = *type.GetAccessor();
    const Type* element = accessor.IsVariant() ? nullptr : accessor.GetElementType(container);
    const bool bare = element && accessor.GetHoldingKind(container) == PointerKind::None && IsSingleValue(*element);
    Scoped<const Type*> bareScope(m_bareElementType, bare ? element : nullptr);
    SerializerCustomizer::SerializeContainer(serializer, type, container);
}

void FastStreamOrderedSerializerCustomizer::VisitFieldsOrdered(Serializer& serializer, const Type& type, void* object) {
    Archive& archive = ArchiveOf(serializer);
    std::uint64_t fieldCount = 0;
    for (const Type* owner = &type; owner; owner = owner->GetBase())
        for (const FieldTableEntry& entry : owner->GetFields())
            if (!(entry.field.GetFlags() & FieldFlags::NotSerialized))
                ++fieldCount;

    const bool reading = serializer.IsReading();
    std::uint64_t stored = fieldCount;
    if (reading)
        stored = archive.ReadCount(8);
    else
        archive.WriteCount(fieldCount);

    std::uint64_t index = 0;
    for (const Type* owner = &type; owner && index < stored; owner = owner->GetBase()) {
        for (const FieldTableEntry& entry : owner->GetFields()) {
            const Field& field = entry.field;
            const std::uint8_t flags = field.GetFlags();
            if (flags & FieldFlags::NotSerialized)
                continue;
            if (index == stored)
                break;
            ++index;
            // A custom value has no tag of its own kind: a stored value of another kind is skipped.
            if (field.GetCustomSerializer()) {
                if (!reading) {
                    archive.WriteTag(Archive::kCustom);
                } else if (const std::uint8_t tag = archive.ReadTag(); tag != Archive::kCustom) {
                    archive.BeginScope(field.GetName());
                    archive.Skip(tag);
                    archive.EndScope(field.GetName());
                    continue;
                }
            }
            SerializeField(serializer, *owner, field, object);
        }
    }
    // Fields of a later version of the type.
    for (; index < stored; ++index)
        archive.Skip(archive.ReadTag());
}

} // namespace Vant
