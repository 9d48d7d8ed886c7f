#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/EnumInfo.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class ContainerAccessor;
class Serializer;
class Type;
class TypeRegistry;

struct TypeFlags {
    // Serialized as a plain value by its type serializer (handles, holders).
    static constexpr std::uint32_t SingleValue = 0x01;
    // The dynamic type of a value is found through its SelfAwareType::GetTypeHash.
    static constexpr std::uint32_t SelfAware = 0x02;
    static constexpr std::uint32_t HasDerived = 0x04;
    // The layout check accepts the type unchecked.
    static constexpr std::uint32_t LayoutExempt = 0x10;
    static constexpr std::uint32_t HasFields = 0x20;
    // An object (with or without fields), not a scalar.
    static constexpr std::uint32_t Composite = 0x40;
};

struct TraitBits {
    static constexpr std::uint8_t HasVTable = 0x01;
    static constexpr std::uint8_t Enumeration = 0x02;
    static constexpr std::uint8_t DefaultConstructible = 0x04;
};

// Lifecycle operations: plain functions over untyped storage, none ever null on a built record.
using ConstructFn = void (*)(void* storage);
using CopyConstructFn = void (*)(void* destination, const void* source);
using MoveConstructFn = void (*)(void* destination, void* source);
using DestroyFn = void (*)(void* object);
// Construct an owning pointer in raw storage `out` over an object allocated from the allocator core.
using MakeSharedFn = void (*)(void* out, void* object);
using MakeUniqueFn = void (*)(void* out, void* object);

// 0 means equal.
using CompareFn = std::int32_t (*)(const void* a, const void* b, const Type& type);
// Serializes a whole value in place of the generic path; true when handled.
using TypeSerializeFn = bool (*)(Serializer& archive, void* value, const char* name, const Type& type);

template <class X> struct TypeTag {};

// Builder steps that follow the description of a type (accessors, enumeration names).
using TypeExtendFn = void (*)(Type& type, TypeRegistry& registry);

// What a builder knows of a type at compile time: one constant per type, from which one shared
// constructor fills the record.
struct TypeDescription {
    const char* name;
    TypeHash hash;
    std::uint64_t size;
    std::uint64_t alignment;
    ConstructFn construct;
    CopyConstructFn copyConstruct;
    MoveConstructFn moveConstruct;
    DestroyFn destroy;
    MakeSharedFn makeShared;
    MakeUniqueFn makeUnique;
    std::uint32_t flags;
    std::uint8_t traits;
};

struct FieldTableEntry {
    FieldHash key;
    Field field;
};

// The reflection record of a type. Built in caller storage by a builder, moved into the registry,
// completed by the type's registration function and read-only afterwards.
class Type {
public:
    using FieldTable = std::vector<FieldTableEntry, StlAllocatorProxy<FieldTableEntry>>;

    Type(TypeRegistry* registry, const char* name, TypeHash hash, std::uint64_t size, ConstructFn construct,
         MakeSharedFn makeShared, DestroyFn destroy);
    // A record of `registry` filled from a description, without fields.
    Type(TypeRegistry& registry, const TypeDescription& description);
    // The builder of X; defined with the builders (TypeBuilder.h).
    template <class X> Type(TypeRegistry& registry, TypeTag<X>);
    Type(Type&& other) noexcept;
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    Type& operator=(Type&&) = delete;
    ~Type();

    TypeRegistry* GetRegistry() const { return m_registry; }
    const char* GetName() const { return m_name; }
    TypeHash GetHash() const { return m_hash; }
    std::uint64_t GetSize() const { return m_size; }
    void SetSize(std::uint64_t size) { m_size = size; }
    std::uint64_t GetAlignment() const { return m_alignment; }
    void SetAlignment(std::uint64_t alignment) { m_alignment = alignment; }
    std::uint16_t GetVersion() const { return m_version; }

    std::uint32_t GetFlags() const { return m_flags; }
    bool HasFlags(std::uint32_t flags) const { return (m_flags & flags) == flags; }
    void AddFlags(std::uint32_t flags) { m_flags |= flags; }
    std::uint8_t GetTraits() const { return m_traits; }
    bool HasTraits(std::uint8_t traits) const { return (m_traits & traits) == traits; }
    void SetTraits(std::uint8_t traits) { m_traits = traits; }
    bool IsComposite() const { return (m_flags & TypeFlags::Composite) != 0; }
    bool IsPlain() const { return !IsComposite(); }

    Type* GetBase() const { return m_base; }
    const FieldTable& GetFields() const { return m_fields; }
    const EnumInfo& GetEnumInfo() const { return m_enumInfo; }
    EnumInfo& GetEnumInfo() { return m_enumInfo; }

    ContainerAccessor* GetAccessor() const { return m_accessor; }
    // Takes ownership: the accessor is destroyed and freed through `allocator`.
    void SetAccessor(Allocator* allocator, ContainerAccessor* accessor);

    CompareFn GetCompare() const { return m_compare; }
    void SetCompare(CompareFn compare) { m_compare = compare; }
    TypeSerializeFn GetCustomSerializer() const { return m_customSerializer; }
    void SetCustomSerializer(TypeSerializeFn serializer) { m_customSerializer = serializer; }
    TypeSerializeFn GetPostSerializeHook() const { return m_postSerializeHook; }
    void SetPostSerializeHook(TypeSerializeFn hook) { m_postSerializeHook = hook; }

    ConstructFn GetConstruct() const { return m_construct; }
    CopyConstructFn GetCopyConstruct() const { return m_copyConstruct; }
    MoveConstructFn GetMoveConstruct() const { return m_moveConstruct; }
    DestroyFn GetDestroy() const { return m_destroy; }
    MakeSharedFn GetMakeShared() const { return m_makeShared; }
    MakeUniqueFn GetMakeUnique() const { return m_makeUnique; }
    void SetCopyConstruct(CopyConstructFn fn) { m_copyConstruct = fn; }
    void SetMoveConstruct(MoveConstructFn fn) { m_moveConstruct = fn; }
    void SetMakeUnique(MakeUniqueFn fn) { m_makeUnique = fn; }

    void Construct(void* storage) const { m_construct(storage); }
    void CopyConstruct(void* destination, const void* source) const { m_copyConstruct(destination, source); }
    void MoveConstruct(void* destination, void* source) const { m_moveConstruct(destination, source); }
    void Destroy(void* object) const { m_destroy(object); }
    void MakeShared(void* out, void* object) const { m_makeShared(out, object); }
    void MakeUnique(void* out, void* object) const { m_makeUnique(out, object); }
    std::int32_t Compare(const void* a, const void* b) const { return m_compare(a, b, *this); }

    // Files a field under its name's key unless the key is taken; returns the stored field (the
    // first one wins). The reference stays valid until the next field is added to this type.
    Field& AddField(const char* name, Type* type, std::int32_t offset, PointerKind kind = PointerKind::None);
    // The same for a member of type M (T, T*, SharedPtr<T> or an owning pointer to T); T is
    // registered on first use. Defined with the builders (TypeBuilder.h).
    template <class M> Field& AddField(const char* name, std::int32_t offset);

    // This type's field, else the nearest base's; null when none has the key.
    const Field* FindField(FieldHash key) const;
    const Field* FindField(const char* name) const { return FindField(FieldHash(name)); }
    // A name whose 32-bit hash the caller already has.
    const Field* FindField(const char* name, std::uint32_t nameHash) const;

    // Makes the registered type `base` this type's base; returns it, or null when it is not
    // registered (nothing changes then).
    Type* AddBase(TypeHash base);
    // Registers B in this record's registry first. Defined with the builders (TypeBuilder.h).
    template <class B> Type* AddBase();

    bool IsDerivedFrom(TypeHash hash) const;
    bool IsA(const Type* type) const { return type && IsDerivedFrom(type->m_hash); }

    // The default compare: field by field through the base chain, or bytes for plain values.
    static std::int32_t CompareFields(const void* a, const void* b, const Type& type);

private:
    TypeRegistry* m_registry;
    const char* m_name;
    TypeHash m_hash;
    std::uint64_t m_size;
    FieldTable m_fields;
    Type* m_base = nullptr;
    CompareFn m_compare = &Type::CompareFields;
    TypeSerializeFn m_customSerializer = nullptr;
    TypeSerializeFn m_postSerializeHook = nullptr;
    ConstructFn m_construct;
    CopyConstructFn m_copyConstruct = nullptr;
    MoveConstructFn m_moveConstruct = nullptr;
    DestroyFn m_destroy;
    MakeSharedFn m_makeShared;
    MakeUniqueFn m_makeUnique = nullptr;
    Allocator* m_accessorAllocator = nullptr;
    ContainerAccessor* m_accessor = nullptr;
    std::uint32_t m_flags = 0;
    std::uint64_t m_alignment = 0;
    std::uint8_t m_traits = TraitBits::DefaultConstructible;
    std::uint16_t m_version = 0;
    EnumInfo m_enumInfo;
};

} // namespace Vant
