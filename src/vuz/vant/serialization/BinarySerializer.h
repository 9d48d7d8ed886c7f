#pragma once

#include <cstdint>

#include "vuz/vant/serialization/BinarySerializationArchive.h"
#include "vuz/vant/serialization/FastStreamOrderedSerializerCustomizer.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

class SeekableStream;

// The serializer of the binary form (BINSER.md): values in stream order through the
// stream-ordered customizer. Writing writes the header at construction; reading reads it, and the
// options it records win over the constructor's.
class BinarySerializer final : public Serializer {
public:
    static constexpr std::uint32_t kOptionBase = BinarySerializationArchive::kOptionBase;
    // Integers as variable-length integers (the "save_enable_varint" setting, on by default).
    static constexpr std::uint32_t kOptionVarint = BinarySerializationArchive::kOptionVarint;
    // Booleans as single bits (the "save_use_bit_stream" setting, off by default).
    static constexpr std::uint32_t kOptionBitStream = BinarySerializationArchive::kOptionBitStream;
    static constexpr std::uint32_t kDefaultOptions = kOptionBase | kOptionVarint;

    // The stream must outlive the serializer. A null registry means the process one. Raises
    // SerializeException when reading finds no header this version reads.
    BinarySerializer(SeekableStream& stream, std::uint32_t direction, std::uint32_t options = kDefaultOptions,
                     TypeRegistry* registry = nullptr);
    // With a customizer of the caller's (derived from the stream-ordered one), not owned.
    BinarySerializer(SeekableStream& stream, std::uint32_t direction, FastStreamOrderedSerializerCustomizer& customizer,
                     std::uint32_t options = kDefaultOptions, TypeRegistry* registry = nullptr);
    ~BinarySerializer() override;

    TypeHash GetTypeHash() const override;

    // The options the archive is written or was read with.
    std::uint32_t GetOptions() const { return m_archive.GetOptions(); }

private:
    FastStreamOrderedSerializerCustomizer m_customizer;
    BinarySerializationArchive m_archive;
};

} // namespace Vant
