#include "vuz/vant/reflection/TypeInstance.h"

#include <new>
#include <utility>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeUtils.h"

namespace Vant {

TypeInstance TypeInstance::GetField(const char* name) const {
    if (!m_type || !m_data)
        return TypeInstance();
    const Field* field = m_type->FindField(name);
    if (!field)
        return TypeInstance();
    return TypeInstance(field->GetType(),
                        TypeUtils::GetHeldObject(field->GetValuePtr(m_data), field->GetPointerKind()));
}

namespace {

void* NewValue(const Type& type) {
    AllocatorCore* core = GetAllocatorCore();
    void* memory = core->Allocate(type.GetSize());
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

TypeInstanceHolder::TypeInstanceHolder(const Type& type) {
    void* memory = NewValue(type);
    try {
        type.Construct(memory);
    } catch (...) {
        GetAllocatorCore()->Free(memory);
        throw;
    }
    Adopt(type, memory);
}

TypeInstanceHolder::TypeInstanceHolder(const TypeInstanceHolder& other) : m_hash(other.m_hash) {
    if (!other.m_data)
        return;
    void* memory = NewValue(*other.m_type);
    try {
        other.m_type->CopyConstruct(memory, other.m_data);
    } catch (...) {
        GetAllocatorCore()->Free(memory);
        throw;
    }
    m_data = memory;
    m_type = other.m_type;
}

TypeInstanceHolder::TypeInstanceHolder(TypeInstanceHolder&& other) noexcept
    : m_hash(other.m_hash), m_data(other.m_data), m_type(other.m_type) {
    other.m_hash = kEmptyHash;
    other.m_data = nullptr;
    other.m_type = nullptr;
}

TypeInstanceHolder& TypeInstanceHolder::operator=(const TypeInstanceHolder& other) {
    if (this != &other) {
        TypeInstanceHolder copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TypeInstanceHolder& TypeInstanceHolder::operator=(TypeInstanceHolder&& other) noexcept {
    if (this != &other) {
        Reset();
        std::swap(m_hash, other.m_hash);
        std::swap(m_data, other.m_data);
        std::swap(m_type, other.m_type);
    }
    return *this;
}

void TypeInstanceHolder::Adopt(const Type& type, void* data) {
    Reset();
    m_hash = type.GetHash();
    m_data = data;
    m_type = &type;
}

void TypeInstanceHolder::Reset() {
    if (m_data) {
        m_type->Destroy(m_data);
        GetAllocatorCore()->Free(m_data);
    }
    m_hash = kEmptyHash;
    m_data = nullptr;
    m_type = nullptr;
}

} // namespace Vant
