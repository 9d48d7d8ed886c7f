#pragma once

#include <cstdint>
#include <vector>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

class Attribute;
class Field;
class Serializer;
class Type;

// How an owner holds a member or a container holds an element. Any other code reads as None.
enum class PointerKind : std::uint8_t {
    None = 0,   // the value in place
    Raw = 1,    // a plain pointer
    Shared = 2, // a SharedPtr, object pointer first
    Unique = 4, // an owning pointer: allocator first, then the object pointer
};

struct FieldFlags {
    static constexpr std::uint8_t NotSerialized = 0x04;
    static constexpr std::uint8_t Inline = 0x10;
    static constexpr std::uint8_t SerializerOption = 0x20;
};

// Serializes one member in place of the generic path; false is a failure.
using FieldSerializeFn = bool (*)(Serializer& archive, void* value, const char* name, const Field& field);

// A named member of a reflected type.
class Field {
public:
    using AttributeList = std::vector<Attribute*, StlAllocatorProxy<Attribute*>>;

    Field(const char* name, Type* type, std::int64_t offset, PointerKind kind);

    const char* GetName() const { return m_name; }
    Type* GetType() const { return m_type; }
    std::int64_t GetOffset() const { return m_offset; }
    PointerKind GetPointerKind() const { return m_pointerKind; }
    std::uint8_t GetFlags() const { return m_flags; }
    FieldSerializeFn GetCustomSerializer() const { return m_customSerializer; }
    const AttributeList& GetAttributes() const { return m_attributes; }

    Field& AddFlags(std::uint8_t flags) {
        m_flags |= flags;
        return *this;
    }
    Field& SetCustomSerializer(FieldSerializeFn serializer) {
        m_customSerializer = serializer;
        return *this;
    }
    // The attribute lives as long as the process from now on.
    Field& AddAttribute(Attribute* attribute) {
        m_attributes.push_back(attribute);
        return *this;
    }
    // Editor attributes (FieldAttributes.h): each appends one.
    Field& AddDisplayOrderAttribute(std::int32_t order);
    Field& AddSemanticAttribute(std::int32_t value);
    Field& AddHiddenFieldAttribute();

    // Address of the member inside an owner.
    void* GetValuePtr(void* owner) const { return static_cast<char*>(owner) + m_offset; }
    const void* GetValuePtr(const void* owner) const { return static_cast<const char*>(owner) + m_offset; }

private:
    const char* m_name;
    Type* m_type;
    std::int64_t m_offset;
    AttributeList m_attributes;
    FieldSerializeFn m_customSerializer = nullptr;
    PointerKind m_pointerKind;
    std::uint8_t m_flags = 0;
};

} // namespace Vant
