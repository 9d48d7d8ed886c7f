#pragma once

#include <cstdint>

#include "vuz/vant/serialization/SerializerCustomizer.h"

namespace Vant {

// The binary serializer's customizer: values in stream order, each named value behind a one-byte
// tag of its kind, objects behind their field count, containers behind their element count and
// one tag for all elements. Reading compares the stored tags with the types read into: a value of
// another kind is skipped and leaves the target as it was, fields the type no longer has are
// skipped, fields the archive does not have keep their values.
//
// Works only with BinarySerializer's archive. Derived customizers may replace the record of the
// values they read (ResolveType).
class FastStreamOrderedSerializerCustomizer : public SerializerCustomizer {
public:
    FastStreamOrderedSerializerCustomizer() = default;
    ~FastStreamOrderedSerializerCustomizer() override;

    bool SerializeValue(Serializer& serializer, const Type& type, const char* name, void* value, PointerKind holder,
                        std::uint32_t options) override;
    // Writes the "count" and the "value_tag" of the elements. Reading: 0 for a count of 0, the count
    // when the stored tag is the elements' own, else skips the stored elements one by one and
    // returns 0.
    std::uint32_t SerializeElementCount(Serializer& serializer, void* container, std::uint32_t count) override;
    bool SkipValue(Serializer& serializer, const char* name) override;

protected:
    void SerializeInScope(Serializer& serializer, const Type& type, const char* name, void* value,
                          PointerKind holder) override;
    void SerializeContainer(Serializer& serializer, const Type& type, void* container) override;
    void VisitFieldsOrdered(Serializer& serializer, const Type& type, void* object) override;

private:
    // The container whose count comes next, for its elements' tag.
    const void* m_container = nullptr;
    const Type* m_containerType = nullptr;
    // Elements that name themselves (single values) go without a tag of their own: the count's
    // tag says what they are.
    const Type* m_bareElementType = nullptr;
};

} // namespace Vant
