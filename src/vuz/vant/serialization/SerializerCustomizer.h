#pragma once

#include <cstdint>

#include "vuz/vant/reflection/Field.h"

namespace Vant {

class Field;
class Serializer;
class Type;

// Walks a value by its type record and hands the pieces to the serializer's archive: custom
// serializers, containers through their accessors, pointers with their dynamic type, objects field
// by field (own fields, then each base's). Derived customizers change single steps: a stream-ordered
// one adds counts and type tags, a loader may swap the record of the values it reads.
class SerializerCustomizer {
public:
    SerializerCustomizer(const SerializerCustomizer&) = delete;
    SerializerCustomizer& operator=(const SerializerCustomizer&) = delete;
    virtual ~SerializerCustomizer();

    // One named value (Serializer::SerializeValue without the depth). False when reading finds no
    // such entry; the value is then left as it was.
    virtual bool SerializeValue(Serializer& serializer, const Type& type, const char* name, void* value,
                                PointerKind holder, std::uint32_t options);

    // The element count of a container value: writing passes the count and gets it back; reading
    // passes 0 and gets the stored count. This one asks the archive.
    virtual std::uint32_t SerializeElementCount(Serializer& serializer, void* container, std::uint32_t count);

    // Reading: the named entry into a throwaway value of the type the archive stores for it (none:
    // the entry is dropped as it is), consumed afterwards. False when there is no such entry.
    virtual bool SkipValue(Serializer& serializer, const char* name);

    // The record to serialize a value of `type` with; this one keeps `type`.
    virtual const Type& ResolveType(Serializer& serializer, const Type& type);

    // A type whose custom serializer writes it as one value of the current entry.
    static bool IsSingleValue(const Type& type);
    // Objects whose pointers may hold a derived type; plain values are held as they are.
    static bool IsPolymorphic(const Type& type);
    // The type or one of its bases tells its dynamic type.
    static bool IsSelfAwareChain(const Type& type);

protected:
    SerializerCustomizer() = default;

    // The value of the current entry (the entry is entered already, or the value is inline).
    virtual void SerializeInScope(Serializer& serializer, const Type& type, const char* name, void* value,
                                  PointerKind holder);
    // The object a pointer holds, with its dynamic type. Reading keeps the object when the stored
    // type is its own and otherwise reads a new one before replacing it; a plain pointer owns
    // nothing, so the object it held is forgotten, not freed.
    virtual void SerializePointer(Serializer& serializer, const Type& declared, const char* name, void* member,
                                  PointerKind holder);
    virtual void SerializeContainer(Serializer& serializer, const Type& type, void* container);
    // The fields of the type, then those of each base, skipping NotSerialized ones.
    virtual void VisitFieldsOrdered(Serializer& serializer, const Type& type, void* object);
    // One field of `owner` in `object`: through its custom serializer, else as a named value.
    void SerializeField(Serializer& serializer, const Type& owner, const Field& field, void* object);
};

} // namespace Vant
