#include "vuz/vant/serialization/SerializerCustomizer.h"

#include <limits>
#include <memory>
#include <new>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/SelfAwareType.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeInstance.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/TypeUtils.h"
#include "vuz/vant/serialization/SerializationArchive.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/ValueText.h"

namespace Vant {
namespace {

// Leaves an entered entry or element when a failure passes through.
class EntryGuard {
public:
    explicit EntryGuard(SerializationArchive& archive, bool entered = true) : m_archive(archive), m_open(entered) {}
    ~EntryGuard() {
        if (m_open)
            m_archive.AbandonScope();
    }
    EntryGuard(const EntryGuard&) = delete;
    EntryGuard& operator=(const EntryGuard&) = delete;

    void EndScope(const char* name) {
        if (m_open) {
            m_open = false;
            m_archive.EndScope(name);
        }
    }
    void EndElement() {
        m_open = false;
        m_archive.EndElement();
    }

private:
    SerializationArchive& m_archive;
    bool m_open;
};

[[noreturn]] void Throw(const UtfString& text) { throw SerializeException(text.c_str()); }

// The record of the object's own type: its self-aware answer, else the declared record.
const Type& DynamicTypeOf(const Type& declared, void* object) {
    if (!SerializerCustomizer::IsSelfAwareChain(declared))
        return declared;
    const SelfAwareType* selfAware = static_cast<const SelfAwareType*>(object);
    const Type* found = declared.GetRegistry() ? declared.GetRegistry()->FindType(selfAware->GetTypeHash()) : nullptr;
    if (!found || !found->IsA(&declared))
        Throw(UtfString::Format("Can not find derived type: `%s` for base: `%s`", selfAware->GetTypeName(),
                                declared.GetName()));
    return *found;
}

// Whether the object is of exactly that record's type.
bool IsOfType(const Type& declared, void* object, const Type& type) {
    if (!SerializerCustomizer::IsSelfAwareChain(declared))
        return &type == &declared;
    return static_cast<const SelfAwareType*>(object)->GetTypeHash() == type.GetHash();
}

// Drops what the pointer member holds: a shared or owning pointer releases it, a plain pointer
// only forgets it (it owns nothing).
void ReleaseHeld(const Type& declared, void* member, PointerKind holder) {
    switch (holder) {
    case PointerKind::Raw:
        *static_cast<void**>(member) = nullptr;
        break;
    case PointerKind::Shared:
        // Every shared pointer has one layout; the void form runs the owner's deleter.
        static_cast<std::shared_ptr<void>*>(member)->reset();
        break;
    case PointerKind::Unique: {
        void** words = static_cast<void**>(member);
        if (void* object = words[1]) {
            // Through the declared record: a self-aware class destroys virtually.
            Allocator* allocator = static_cast<Allocator*>(words[0]);
            words[1] = nullptr;
            declared.Destroy(object);
            allocator->Free(object);
        }
        break;
    }
    default:
        break;
    }
}

// Makes the pointer member hold `object`, made of `type` in memory of the allocator core.
void InstallHeld(const Type& declared, const Type& type, void* member, PointerKind holder, void* object) {
    ReleaseHeld(declared, member, holder);
    switch (holder) {
    case PointerKind::Shared:
        type.MakeShared(member, object);
        break;
    case PointerKind::Unique:
        type.MakeUnique(member, object);
        break;
    default:
        *static_cast<void**>(member) = object;
        break;
    }
}

void CheckConstructible(const Type& type) {
    if (!type.HasTraits(TraitBits::DefaultConstructible))
        Throw(UtfString::Format("Can not construct type: `%s`", type.GetName()));
}

bool OffersElementType(ContainerAccessor& accessor, const Type* type) {
    struct Search {
        const Type* wanted;
        bool found;
    } search{type, false};
    accessor.ForEachElementType(ElementTypeVisitor{[](void* context, Type* candidate) {
                                                       Search& s = *static_cast<Search*>(context);
                                                       s.found = s.found || candidate == s.wanted;
                                                       return s.found;
                                                   },
                                                   &search});
    return search.found;
}

} // namespace

SerializerCustomizer::~SerializerCustomizer() = default;

bool SerializerCustomizer::SerializeValue(Serializer& serializer, const Type& type, const char* name, void* value,
                                          PointerKind holder, std::uint32_t options) {
    SerializationArchive& archive = serializer.GetArchive();
    bool declined = false;
    if (holder == PointerKind::None) {
        const Type& resolved = ResolveType(serializer, type);
        // A single value names itself: its serializer writes it under the name, in the current entry.
        if (IsSingleValue(resolved)) {
            if (resolved.GetCustomSerializer()(serializer, value, name, resolved)) {
                if (TypeSerializeFn hook = resolved.GetPostSerializeHook())
                    hook(serializer, value, name, resolved);
                return true;
            }
            declined = true;
        }
    }

    const bool isInline = (options & Serializer::kOptionInline) != 0;
    if (!isInline && !archive.BeginScope(name))
        return false;
    EntryGuard guard(archive, !isInline);
    if (declined) {
        // A type serializer that declines leaves the value to the field walk.
        const Type& resolved = ResolveType(serializer, type);
        VisitFieldsOrdered(serializer, resolved, value);
        if (TypeSerializeFn hook = resolved.GetPostSerializeHook())
            hook(serializer, value, name, resolved);
    } else {
        SerializeInScope(serializer, type, name, value, holder);
    }
    guard.EndScope(name);
    return true;
}

std::uint32_t SerializerCustomizer::SerializeElementCount(Serializer& serializer, void*, std::uint32_t count) {
    return serializer.GetArchive().SerializeElementCount(count);
}

const Type& SerializerCustomizer::ResolveType(Serializer&, const Type& type) { return type; }

bool SerializerCustomizer::SkipValue(Serializer& serializer, const char* name) {
    SerializationArchive& archive = serializer.GetArchive();
    if (!archive.BeginScope(name))
        return false;
    EntryGuard guard(archive);
    if (const Type* stored = archive.GetStoredType(serializer.GetRegistry())) {
        CheckConstructible(*stored);
        TypeInstanceHolder throwaway(*stored);
        SerializeInScope(serializer, *stored, name, throwaway.GetData(), PointerKind::None);
    }
    guard.EndScope(name);
    return true;
}

void SerializerCustomizer::SerializeInScope(Serializer& serializer, const Type& type, const char* name, void* value,
                                            PointerKind holder) {
    if (holder != PointerKind::None) {
        SerializePointer(serializer, type, name, value, holder);
        return;
    }
    const Type& resolved = ResolveType(serializer, type);
    SerializationArchive& archive = serializer.GetArchive();
    switch (Serializer::ClassifyType(resolved)) {
    case Serializer::ValueKind::Primitive:
        archive.SerializePrimitive(resolved, value);
        return;
    case Serializer::ValueKind::Enum:
        archive.SerializePrimitive(*GetEnumUnderlyingType(resolved), value);
        return;
    case Serializer::ValueKind::Custom:
        // A type serializer that declines leaves the value to the field walk.
        if (!resolved.GetCustomSerializer()(serializer, value, name, resolved))
            VisitFieldsOrdered(serializer, resolved, value);
        break;
    case Serializer::ValueKind::Container:
        SerializeContainer(serializer, resolved, value);
        break;
    case Serializer::ValueKind::Raw:
        archive.SerializeBytes(resolved.GetSize(), value);
        break;
    case Serializer::ValueKind::Object:
        VisitFieldsOrdered(serializer, resolved, value);
        break;
    }
    if (TypeSerializeFn hook = resolved.GetPostSerializeHook())
        hook(serializer, value, name, resolved);
}

void SerializerCustomizer::SerializePointer(Serializer& serializer, const Type& declared, const char* name,
                                            void* member, PointerKind holder) {
    SerializationArchive& archive = serializer.GetArchive();
    if (!serializer.IsReading()) {
        void* object = TypeUtils::GetHeldObject(member, holder);
        const Type* dynamic = object ? &DynamicTypeOf(declared, object) : nullptr;
        archive.SerializePointerType(declared, dynamic, IsPolymorphic(declared));
        if (object)
            SerializeInScope(serializer, *dynamic, name, object, PointerKind::None);
        return;
    }

    const Type* stored = archive.SerializePointerType(declared, nullptr, IsPolymorphic(declared));
    if (!stored) {
        ReleaseHeld(declared, member, holder);
        return;
    }
    void* object = TypeUtils::GetHeldObject(member, holder);
    if (object && IsOfType(declared, object, *stored)) {
        SerializeInScope(serializer, *stored, name, object, PointerKind::None);
        return;
    }

    // A new object, read before it replaces the one held, so that a failure changes nothing.
    CheckConstructible(*stored);
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(stored->GetSize());
    if (!memory)
        throw std::bad_alloc();
    try {
        stored->Construct(memory);
    } catch (...) {
        core->Free(memory);
        throw;
    }
    try {
        SerializeInScope(serializer, *stored, name, memory, PointerKind::None);
    } catch (...) {
        stored->Destroy(memory);
        core->Free(memory);
        throw;
    }
    InstallHeld(declared, *stored, member, holder, memory);
}

void SerializerCustomizer::SerializeContainer(Serializer& serializer, const Type& type, void* container) {
    SerializationArchive& archive = serializer.GetArchive();
    ContainerAccessor& accessor = *type.GetAccessor();
    const bool variant = accessor.IsVariant();
    const PointerKind holder = accessor.GetHoldingKind(container);

    if (!serializer.IsReading()) {
        const std::uint64_t size = accessor.GetSize(container);
        if (size > std::numeric_limits<std::uint32_t>::max())
            Throw(UtfString::Format("Container of type `%s` holds more than 4294967295 elements", type.GetName()));
        SerializeElementCount(serializer, container, static_cast<std::uint32_t>(size));
        // Trees, hash tables and lists step from the last element, so the walk stays linear.
        ElementCursor cursor;
        for (std::uint64_t i = 0; i < size; ++i) {
            void* element = cursor.Get(accessor, container, static_cast<std::int32_t>(i));
            const Type* elementType = accessor.GetElementType(container);
            if (!variant && holder == PointerKind::None && IsSingleValue(*elementType)) {
                SerializeValue(serializer, *elementType, elementType->GetName(), element, holder, 0);
                continue;
            }
            archive.BeginElement(elementType, variant, *type.GetRegistry());
            EntryGuard guard(archive);
            SerializeInScope(serializer, *elementType, elementType->GetName(), element, holder);
            guard.EndElement();
        }
        return;
    }

    const std::uint32_t count = SerializeElementCount(serializer, container, 0);
    // Boost's deque computes past a null block map when it clears without ever having held an
    // element; an empty container has nothing to clear anyway.
    if (accessor.GetSize(container) != 0)
        accessor.Clear(container);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Type* elementType = variant ? nullptr : accessor.GetElementType(container);
        const bool singleValue = elementType && holder == PointerKind::None && IsSingleValue(*elementType);
        if (!singleValue && !archive.BeginElement(elementType, variant, *type.GetRegistry()))
            break;
        EntryGuard guard(archive, !singleValue);
        if (variant && (!elementType || !OffersElementType(accessor, elementType)))
            Throw(UtfString::Format("Can not find amorphic type: `%s`", elementType ? elementType->GetName() : ""));
        void* slot = accessor.AppendNew(container, elementType);
        if (!slot)
            Throw(UtfString::Format("Can not add an element of type `%s` to `%s`", elementType->GetName(),
                                    type.GetName()));
        try {
            if (singleValue)
                SerializeValue(serializer, *elementType, elementType->GetName(), slot, holder, 0);
            else
                SerializeInScope(serializer, *elementType, elementType->GetName(), slot, holder);
        } catch (...) {
            // Hands a standalone element back to its container, which owns it from then on.
            accessor.Insert(container, slot, elementType);
            throw;
        }
        accessor.Insert(container, slot, elementType);
        if (!singleValue)
            guard.EndElement();
    }
}

void SerializerCustomizer::VisitFieldsOrdered(Serializer& serializer, const Type& type, void* object) {
    for (const Type* owner = &type; owner; owner = owner->GetBase()) {
        for (const FieldTableEntry& entry : owner->GetFields()) {
            const Field& field = entry.field;
            const std::uint8_t flags = field.GetFlags();
            if (flags & FieldFlags::NotSerialized)
                continue;
            SerializeField(serializer, *owner, field, object);
        }
    }
}

void SerializerCustomizer::SerializeField(Serializer& serializer, const Type& owner, const Field& field, void* object) {
    void* member = field.GetValuePtr(object);
    if (FieldSerializeFn custom = field.GetCustomSerializer()) {
        if (!custom(serializer, member, field.GetName(), field))
            Throw(UtfString::Format("Custom serialization function has failed, field name: %s, type name: %s",
                                    field.GetName(), owner.GetName()));
        return;
    }
    const std::uint8_t flags = field.GetFlags();
    std::uint32_t options = 0;
    if (flags & FieldFlags::Inline)
        options |= Serializer::kOptionInline;
    if (flags & FieldFlags::SerializerOption)
        options |= Serializer::kOptionSerializerOption;
    SerializeValue(serializer, *field.GetType(), field.GetName(), member, field.GetPointerKind(), options);
}

bool SerializerCustomizer::IsSingleValue(const Type& type) {
    return type.GetCustomSerializer() && type.HasFlags(TypeFlags::SingleValue);
}

bool SerializerCustomizer::IsPolymorphic(const Type& type) {
    switch (Serializer::ClassifyType(type)) {
    case Serializer::ValueKind::Primitive:
    case Serializer::ValueKind::Enum:
    case Serializer::ValueKind::Raw:
        return false;
    default:
        return !IsSingleValue(type);
    }
}

bool SerializerCustomizer::IsSelfAwareChain(const Type& type) {
    for (const Type* t = &type; t; t = t->GetBase())
        if (t->HasFlags(TypeFlags::SelfAware))
            return true;
    return false;
}

} // namespace Vant
