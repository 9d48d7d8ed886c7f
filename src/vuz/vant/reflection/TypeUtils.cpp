#include "vuz/vant/reflection/TypeUtils.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "vuz/vant/base/DebugAllocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"

namespace Vant {
namespace TypeUtils {

void* GetHeldObject(void* member, PointerKind kind) {
    switch (kind) {
    case PointerKind::Raw:
    case PointerKind::Shared:
        return *static_cast<void**>(member);
    case PointerKind::Unique:
        return static_cast<void**>(member)[1];
    default:
        return member;
    }
}

void* ResolveObjectPointer(void* member, const Type* type, PointerKind kind) {
    for (; type; type = type->GetBase())
        if (type->HasFlags(TypeFlags::SelfAware))
            return GetHeldObject(member, kind);
    return nullptr;
}

namespace {

// A copy of `source` in memory of the allocator core.
void* NewCopy(const Type& type, const void* source) {
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(type.GetSize());
    if (!memory)
        throw std::bad_alloc();
    try {
        type.CopyConstruct(memory, source);
    } catch (...) {
        core->Free(memory);
        throw;
    }
    return memory;
}

} // namespace

void AssignSharedCopy(void* sharedPtr, const Type& type, const void* source) {
    // Every shared pointer has one layout; releasing through the void form runs the owner's deleter.
    static_cast<std::shared_ptr<void>*>(sharedPtr)->reset();
    void* copy = NewCopy(type, source);
    type.MakeShared(sharedPtr, copy);
}

void AssignNewCopy(void* uniquePtr, const Type& type, const void* source) {
    type.MakeUnique(uniquePtr, nullptr);
    void* copy = NewCopy(type, source);
    type.MakeUnique(uniquePtr, copy);
}

bool ValidateLayout(const Type& type, bool recursive) {
    if (type.GetCustomSerializer() || !type.IsComposite() || type.HasFlags(TypeFlags::LayoutExempt))
        return true;
    std::uint64_t expected = type.GetSize();
    if (const Type* base = type.GetBase()) {
        if (!ValidateLayout(*base, recursive))
            return false;
        expected -= base->GetSize();
    }
    std::uint64_t sum = 0;
    if (type.HasTraits(TraitBits::HasVTable)) {
        bool inherited = false;
        for (const Type* base = type.GetBase(); base && !inherited; base = base->GetBase())
            inherited = base->HasTraits(TraitBits::HasVTable);
        if (!inherited)
            sum = 8;
    }

    std::vector<const Field*> fields;
    fields.reserve(type.GetFields().size());
    for (const FieldTableEntry& entry : type.GetFields())
        fields.push_back(&entry.field);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field* a, const Field* b) { return a->GetOffset() < b->GetOffset(); });

    std::uint64_t previousAlignment = 0;
    for (const Field* field : fields) {
        if (recursive && !ValidateLayout(*field->GetType(), recursive))
            return false;
        std::uint64_t size = 0;
        std::uint64_t alignment = 8;
        switch (field->GetPointerKind()) {
        case PointerKind::None:
            size = field->GetType()->GetSize();
            alignment = field->GetType()->GetAlignment();
            break;
        case PointerKind::Raw:
            size = 8;
            break;
        case PointerKind::Shared:
        case PointerKind::Unique:
            size = 16;
            break;
        default:
            break;
        }
        if (alignment > previousAlignment && previousAlignment != 0 && IsLoggingEnabled()) {
            DebugString advice("Reorder field ");
            advice += type.GetName();
            advice += "::";
            advice += field->GetName();
            advice += " to achive optimal structure size.";
            Log(advice.c_str(), "vuz/vant/reflection/TypeUtils:195");
        }
        sum += size;
        previousAlignment = alignment;
    }

    if (sum == 0 && type.GetSize() == 1)
        return true;
    std::uint64_t alignment = type.GetAlignment();
    std::uint64_t pad = alignment != 0 && sum % alignment != 0 ? alignment - sum % alignment : 0;
    std::uint64_t rounded = pad > type.GetSize() ? 0 : sum + pad;
    return rounded == expected;
}

} // namespace TypeUtils
} // namespace Vant
