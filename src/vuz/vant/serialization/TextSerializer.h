#pragma once

#include <cstdint>

#include "vuz/vant/serialization/ReflectionOrderedSerializerCustomizer.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/TextSerializationArchive.h"

namespace Vant {

class PTree;
class SeekableStream;

// The serializer of the text form (see TextSerializationArchive), with the reflection-ordered
// customizer. A value is serialized under its name: Serialize(type, object) writes
// `TypeName { fields }` and reads the next entry of that name.
class TextSerializer final : public Serializer {
public:
    // Over a stream: reading takes one top-level entry per call from the stream's position on,
    // writing writes each top-level entry when it is done. A null registry means the process one.
    TextSerializer(SeekableStream& stream, std::uint32_t direction, TypeRegistry* registry = nullptr);
    // Over a tree node: reading consumes its entries, writing appends to it.
    TextSerializer(PTree& node, std::uint32_t direction, TypeRegistry* registry = nullptr);
    ~TextSerializer() override;

    TypeHash GetTypeHash() const override;

    // The key of the first unread child of the current entry; null when none is left. The text
    // lives as long as that child: copy it before the child is read.
    const char* PeekChildKey();

private:
    ReflectionOrderedSerializerCustomizer m_customizer;
    TextSerializationArchive m_archive;
};

} // namespace Vant
