#include "vuz/vant/reflection/Type.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "vuz/vant/base/DebugAllocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/LifecycleOps.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/TypeUtils.h"

namespace Vant {
namespace {

Type::FieldTable::const_iterator LowerBound(const Type::FieldTable& table, FieldHash key) {
    return std::lower_bound(table.begin(), table.end(), key,
                            [](const FieldTableEntry& entry, FieldHash k) { return entry.key < k; });
}

// The record of the object's dynamic type, or the declared one when it cannot be resolved.
const Type* DynamicTypeOf(const void* member, const Type* declared, PointerKind kind) {
    void* object = TypeUtils::ResolveObjectPointer(const_cast<void*>(member), declared, kind);
    if (!object)
        return declared;
    TypeHash hash = static_cast<const SelfAwareType*>(object)->GetTypeHash();
    const Type* found = declared->GetRegistry()->FindType(hash);
    return found ? found : declared;
}

bool IsSelfAwareChain(const Type* type) {
    for (; type; type = type->GetBase())
        if (type->HasFlags(TypeFlags::SelfAware))
            return true;
    return false;
}

} // namespace

namespace Lifecycle {

void AbortNotConstructible(const char* name, Ability ability, bool abstract) {
    // Composed only here, on the fatal path.
    DebugString message("ERROR: ");
    if (abstract)
        message += " ABSTRACT";
    message += " type: `";
    message += name ? name : "";
    const char* location = "vuz/vant/reflection/Type:150";
    switch (ability) {
    case Ability::Default:
        message += "` is not DEFAULT constructible";
        break;
    case Ability::Copy:
        message += "` is not COPY constructible";
        location = "vuz/vant/reflection/Type:122";
        break;
    case Ability::Move:
        message += "` is not MOVE constructible";
        location = "vuz/vant/reflection/Type:137";
        break;
    }
    Abort(message.c_str(), location, true);
}

} // namespace Lifecycle

Type::Type(TypeRegistry* registry, const char* name, TypeHash hash, std::uint64_t size, ConstructFn construct,
           MakeSharedFn makeShared, DestroyFn destroy)
    : m_registry(registry), m_name(name), m_hash(hash), m_size(size), m_construct(construct), m_destroy(destroy),
      m_makeShared(makeShared) {}

Type::Type(TypeRegistry& registry, const TypeDescription& description)
    : m_registry(&registry), m_name(description.name), m_hash(description.hash), m_size(description.size),
      m_construct(description.construct), m_copyConstruct(description.copyConstruct),
      m_moveConstruct(description.moveConstruct), m_destroy(description.destroy), m_makeShared(description.makeShared),
      m_makeUnique(description.makeUnique), m_flags(description.flags), m_alignment(description.alignment),
      m_traits(description.traits) {}

Type::Type(Type&& other) noexcept
    : m_registry(other.m_registry), m_name(other.m_name), m_hash(other.m_hash), m_size(other.m_size),
      m_fields(other.m_fields), m_base(other.m_base), m_compare(other.m_compare),
      m_customSerializer(other.m_customSerializer), m_postSerializeHook(other.m_postSerializeHook),
      m_construct(other.m_construct), m_copyConstruct(other.m_copyConstruct), m_moveConstruct(other.m_moveConstruct),
      m_destroy(other.m_destroy), m_makeShared(other.m_makeShared), m_makeUnique(other.m_makeUnique),
      m_accessorAllocator(other.m_accessorAllocator), m_accessor(other.m_accessor), m_flags(other.m_flags),
      m_alignment(other.m_alignment), m_traits(other.m_traits & 0x07), m_version(other.m_version),
      m_enumInfo(std::move(other.m_enumInfo)) {
    other.m_accessor = nullptr;
    other.m_accessorAllocator = nullptr;
}

Type::~Type() { SetAccessor(nullptr, nullptr); }

void Type::SetAccessor(Allocator* allocator, ContainerAccessor* accessor) {
    if (m_accessor) {
        m_accessor->~ContainerAccessor();
        m_accessorAllocator->Free(m_accessor);
    }
    m_accessor = accessor;
    m_accessorAllocator = allocator;
}

Field& Type::AddField(const char* name, Type* type, std::int32_t offset, PointerKind kind) {
    FieldHash key(name);
    auto at = std::lower_bound(m_fields.begin(), m_fields.end(), key,
                               [](const FieldTableEntry& entry, FieldHash k) { return entry.key < k; });
    if (at != m_fields.end() && at->key == key)
        return at->field;
    at = m_fields.insert(at, FieldTableEntry{key, Field(name, type, offset, kind)});
    return at->field;
}

const Field* Type::FindField(FieldHash key) const {
    for (const Type* type = this; type; type = type->m_base) {
        auto at = LowerBound(type->m_fields, key);
        if (at != type->m_fields.end() && at->key == key)
            return &at->field;
    }
    return nullptr;
}

const Field* Type::FindField(const char* name, std::uint32_t nameHash) const {
    (void)name;
    return FindField(FieldHash::FromHash(nameHash));
}

Type* Type::AddBase(TypeHash base) {
    Type* record = m_registry->FindType(base);
    if (!record)
        return nullptr;
    record->AddFlags(TypeFlags::HasDerived);
    m_base = record;
    if (record->HasFlags(TypeFlags::SelfAware))
        AddFlags(TypeFlags::SelfAware);
    return record;
}

bool Type::IsDerivedFrom(TypeHash hash) const {
    for (const Type* type = this; type; type = type->m_base)
        if (type->m_hash == hash)
            return true;
    return false;
}

std::int32_t Type::CompareFields(const void* a, const void* b, const Type& type) {
    bool anyField = false;
    for (const Type* t = &type; t && !anyField; t = t->m_base)
        anyField = !t->m_fields.empty();
    if (!anyField) {
        if (type.m_accessor || type.m_customSerializer)
            return 1;
        if (!type.IsComposite()) {
            int result = std::memcmp(a, b, type.m_size);
            return result < 0 ? -1 : (result > 0 ? 1 : 0);
        }
        return 0;
    }
    for (const Type* t = &type; t; t = t->m_base) {
        for (const FieldTableEntry& entry : t->m_fields) {
            const Field& field = entry.field;
            void* memberA = const_cast<void*>(field.GetValuePtr(a));
            void* memberB = const_cast<void*>(field.GetValuePtr(b));
            const void* objectA = TypeUtils::GetHeldObject(memberA, field.GetPointerKind());
            const void* objectB = TypeUtils::GetHeldObject(memberB, field.GetPointerKind());
            if (!objectA || !objectB)
                continue;
            const Type* compareWith = field.GetType();
            if (IsSelfAwareChain(compareWith)) {
                const Type* typeA = DynamicTypeOf(memberA, compareWith, field.GetPointerKind());
                const Type* typeB = DynamicTypeOf(memberB, compareWith, field.GetPointerKind());
                if (typeA != typeB)
                    return 1;
                compareWith = typeA;
            }
            std::int32_t result = compareWith->Compare(objectA, objectB);
            if (result != 0)
                return result;
        }
    }
    return 0;
}

} // namespace Vant
