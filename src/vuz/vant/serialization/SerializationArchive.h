#pragma once

#include <cstdint>

namespace Vant {

class Type;
class TypeRegistry;

// Where serialized values are kept: the storage side of a serializer, in one direction for its
// whole life. The customizer calls these steps as it walks a value; an archive that stores names
// (text) uses the names, one that stores values in stream order (binary) may ignore them and keep
// counts and type tags instead.
//
// Every step raises SerializeException when the stored data cannot be read or written.
class SerializationArchive {
public:
    SerializationArchive(const SerializationArchive&) = delete;
    SerializationArchive& operator=(const SerializationArchive&) = delete;
    virtual ~SerializationArchive();

    bool IsReading() const { return m_reading; }

    // Enters the named entry of the current one. Writing always enters; reading returns false when
    // there is no such entry. Only an entered entry is left with EndScope, which consumes it when
    // reading. AbandonScope leaves it after a failure: it consumes an entry being read and drops an
    // entry being written.
    virtual bool BeginScope(const char* name) = 0;
    virtual void EndScope(const char* name) = 0;
    virtual void AbandonScope() = 0;

    // Enters the next element of the current container entry. `elementType` is the element's record;
    // with `typed` (the alternatives of a variant) the archive stores it when writing and replaces it
    // by the stored one from `registry` when reading. Reading returns false when no element is left.
    // Left with EndElement, or AbandonScope after a failure.
    virtual bool BeginElement(const Type*& elementType, bool typed, TypeRegistry& registry) = 0;
    virtual void EndElement() = 0;

    // The element count of the current container entry: writing stores `count` and returns it;
    // reading returns the stored count, `count` being 0.
    virtual std::uint32_t SerializeElementCount(std::uint32_t count) = 0;

    // The value of the current entry, for a type that ClassifyType calls primitive (or the
    // underlying integer of an enumeration).
    virtual void SerializePrimitive(const Type& type, void* value) = 0;
    // The value of the current entry as `size` raw bytes.
    virtual void SerializeBytes(std::uint64_t size, void* bytes) = 0;
    // A block of `size` bytes as one element named `name` of the current entry. Reading a block
    // that is not stored leaves the bytes as they are.
    virtual void SerializeBinary(const char* name, std::uint64_t size, void* bytes) = 0;
    // Reading: the byte count of the block SerializeBinary would read under `name`, given the count
    // the customizer read; -1 when no such block is stored. Archives that store the count apart
    // from the block return `count`.
    virtual std::int64_t GetBinarySize(const char* name, std::uint32_t count);

    // The object type of the pointer that the current entry holds. Writing: `stored` is the
    // object's dynamic type, null for a null pointer; it is stored when it differs from `declared`.
    // Reading: returns the stored type (`declared` when none is stored), or null when the stored
    // pointer is null; raises SerializeException when the stored type is unknown or does not derive
    // from `declared`. Without `polymorphic` (pointers to plain values) only the null state counts.
    virtual const Type* SerializePointerType(const Type& declared, const Type* stored, bool polymorphic) = 0;

    // Reading: the record of the type that the current entry stores its value as, from `registry`;
    // null when the archive keeps no such type (the entry is then skipped whole). Raises
    // SerializeException when no record has the stored type.
    virtual const Type* GetStoredType(TypeRegistry& registry) = 0;

    // The key of the current entry's first unread child; null when none is left or the archive
    // keeps no keys.
    virtual const char* PeekChildKey() = 0;

protected:
    explicit SerializationArchive(bool reading) : m_reading(reading) {}

private:
    bool m_reading;
};

} // namespace Vant
