#pragma once

#include "vuz/vant/reflection/TypeHash.h"

namespace Vant {

class Type;

// A view of a value of any reflected type: its record and its address. Owns nothing.
class TypeInstance {
public:
    TypeInstance() = default;
    TypeInstance(const Type* type, void* data) : m_type(type), m_data(data) {}

    const Type* GetType() const { return m_type; }
    void* GetData() const { return m_data; }
    bool IsNull() const { return m_type == nullptr; }

    // The field of that name in the type or its bases, viewed as the object it holds (the pointee
    // for pointer-held fields); a null instance when there is no such field or no data.
    TypeInstance GetField(const char* name) const;

private:
    const Type* m_type = nullptr;
    void* m_data = nullptr;
};

// Owns one value of any reflected type, allocated from the allocator core. An empty holder has
// all bits of its hash set. Copies copy the value through its type. Sets of holders keep one per
// type: equality is by type hash alone.
class TypeInstanceHolder {
public:
    static constexpr TypeHash kEmptyHash = TypeHash(0xFFFFFFFFu);

    TypeInstanceHolder() = default;
    // A default-constructed value of the type.
    explicit TypeInstanceHolder(const Type& type);
    TypeInstanceHolder(const TypeInstanceHolder& other);
    TypeInstanceHolder(TypeInstanceHolder&& other) noexcept;
    TypeInstanceHolder& operator=(const TypeInstanceHolder& other);
    TypeInstanceHolder& operator=(TypeInstanceHolder&& other) noexcept;
    ~TypeInstanceHolder() { Reset(); }

    TypeHash GetTypeHash() const { return m_hash; }
    const Type* GetType() const { return m_type; }
    void* GetData() const { return m_data; }
    bool IsEmpty() const { return m_data == nullptr; }
    TypeInstance GetInstance() const { return TypeInstance(m_type, m_data); }

    // Takes a value allocated from the allocator core and constructed as `type`; the value held
    // before is destroyed through its own type first.
    void Adopt(const Type& type, void* data);
    void Reset();

    friend bool operator==(const TypeInstanceHolder& a, const TypeInstanceHolder& b) { return a.m_hash == b.m_hash; }
    friend bool operator!=(const TypeInstanceHolder& a, const TypeInstanceHolder& b) { return a.m_hash != b.m_hash; }

private:
    TypeHash m_hash = kEmptyHash;
    void* m_data = nullptr;
    // Kept so that the value is destroyed through the registry that made it.
    const Type* m_type = nullptr;
};

} // namespace Vant
