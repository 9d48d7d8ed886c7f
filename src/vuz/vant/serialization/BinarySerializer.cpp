#include "vuz/vant/serialization/BinarySerializer.h"

#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {

BinarySerializer::BinarySerializer(SeekableStream& stream, std::uint32_t direction, std::uint32_t options,
                                   TypeRegistry* registry)
    : Serializer(direction, m_archive, m_customizer, registry),
      m_archive(stream, direction == kReading, options, GetRegistry()) {
    SetVersion(m_archive.GetStoredVersion());
}

BinarySerializer::BinarySerializer(SeekableStream& stream, std::uint32_t direction,
                                   FastStreamOrderedSerializerCustomizer& customizer, std::uint32_t options,
                                   TypeRegistry* registry)
    : Serializer(direction, m_archive, customizer, registry),
      m_archive(stream, direction == kReading, options, GetRegistry()) {
    SetVersion(m_archive.GetStoredVersion());
}

BinarySerializer::~BinarySerializer() = default;

TypeHash BinarySerializer::GetTypeHash() const { return MakeTypeHash("BinarySerializer"); }

} // namespace Vant
