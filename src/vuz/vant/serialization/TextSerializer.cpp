#include "vuz/vant/serialization/TextSerializer.h"

#include "vuz/vant/reflection/TypeName.h"

namespace Vant {

TextSerializer::TextSerializer(SeekableStream& stream, std::uint32_t direction, TypeRegistry* registry)
    : Serializer(direction, m_archive, m_customizer, registry), m_archive(stream, direction == kReading) {}

TextSerializer::TextSerializer(PTree& node, std::uint32_t direction, TypeRegistry* registry)
    : Serializer(direction, m_archive, m_customizer, registry), m_archive(node, direction == kReading) {}

TextSerializer::~TextSerializer() = default;

TypeHash TextSerializer::GetTypeHash() const { return MakeTypeHash("TextSerializer"); }

const char* TextSerializer::PeekChildKey() { return m_archive.PeekChildKey(); }

} // namespace Vant
