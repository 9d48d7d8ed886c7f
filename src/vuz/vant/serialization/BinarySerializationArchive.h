#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Field.h"
#include "vuz/vant/serialization/SerializationArchive.h"

namespace Vant {

class SeekableStream;

// The archive of the binary form ("BINSER", see BINSER.md): values in stream order without names,
// little endian, integers as LEB128 varints (zig-zag for signed types) or at their full width,
// booleans as single bits or bytes, as the header's options say. Every value carries a one-byte tag
// of its kind, so that a reader can skip what it does not know; a container stores its element
// count and one tag for all its elements, an object its field count.
//
// Reading never reads past the stream: a value cut short, a count larger than what is left, a tag
// or flag of no known meaning raise SerializeException.
class BinarySerializationArchive final : public SerializationArchive {
public:
    static constexpr std::uint32_t kVersion = 7;
    static constexpr std::uint32_t kOptionBase = 0x1;
    static constexpr std::uint32_t kOptionVarint = 0x2;
    static constexpr std::uint32_t kOptionBitStream = 0x4;

    // The kind of a value, its low six bits; kPointer marks a value held by a pointer (a null flag
    // comes first), kDynamic a value whose type hash follows (after the null flag of a pointer).
    enum Tag : std::uint8_t {
        kNone = 0x00, // no known kind: a count whose elements nobody described
        kBool = 0x01,
        kInt8 = 0x02,
        kUint8 = 0x03,
        kInt16 = 0x04,
        kUint16 = 0x05,
        kInt32 = 0x06,
        kUint32 = 0x07,
        kInt64 = 0x08,
        kUint64 = 0x09,
        kFloat = 0x0A,
        kDouble = 0x0B,
        kString = 0x0C,
        kObject = 0x0D,
        kContainer = 0x0E,
        kRaw = 0x0F,
        kCustom = 0x10,
        kChar = 0x11,
        kKindMask = 0x3F,
        kPointer = 0x40,
        kDynamic = 0x80,
    };

    // Writing writes the header with `options`; reading reads it, and its options replace
    // `options`. The stream must outlive the archive. Raises SerializeException for a header that
    // is not one or that this version cannot read.
    BinarySerializationArchive(SeekableStream& stream, bool reading, std::uint32_t options, TypeRegistry& registry);
    // Writing: writes what is still buffered, the last partial byte of bits included (logged when
    // that fails). Reading: puts the stream back behind the last byte read, where it can.
    ~BinarySerializationArchive() override;

    std::uint32_t GetOptions() const { return m_options; }
    std::uint32_t GetStoredVersion() const { return m_version; }

    // The tag of a value of `type` held as `holder`.
    static std::uint8_t TagOf(const Type& type, PointerKind holder);

    void WriteTag(std::uint8_t tag);
    std::uint8_t ReadTag();
    // An element or field count; reading checks it against what is left of the stream, at least
    // `minimumBits` per element.
    void WriteCount(std::uint64_t count);
    std::uint64_t ReadCount(std::uint64_t minimumBits);
    // Raises SerializeException when `count` values of that tag cannot fit in the rest of the stream.
    void CheckCount(std::uint64_t count, std::uint8_t tag);
    // Reads past one stored value of that tag. Raises SerializeException for a kind whose length
    // the archive does not know (raw bytes, custom serializers).
    void Skip(std::uint8_t tag);
    // The smallest number of bits a value of that tag takes.
    std::uint64_t MinimumBits(std::uint8_t tag) const;
    // The name of the entry being read or written, for messages.
    const char* GetFieldName() const;

    bool BeginScope(const char* name) override;
    void EndScope(const char* name) override;
    void AbandonScope() override;
    bool BeginElement(const Type*& elementType, bool typed, TypeRegistry& registry) override;
    void EndElement() override;
    std::uint32_t SerializeElementCount(std::uint32_t count) override;
    void SerializePrimitive(const Type& type, void* value) override;
    void SerializeBytes(std::uint64_t size, void* bytes) override;
    void SerializeBinary(const char* name, std::uint64_t size, void* bytes) override;
    const Type* SerializePointerType(const Type& declared, const Type* stored, bool polymorphic) override;
    const Type* GetStoredType(TypeRegistry& registry) override;
    const char* PeekChildKey() override;

private:
    [[noreturn]] void ThrowRead(const char* name) const;
    [[noreturn]] void ThrowCorrupt(const char* what) const;

    void Put(const void* data, std::uint64_t size);
    void Get(void* data, std::uint64_t size, const char* name);
    void PutBits(std::uint32_t value, int count);
    std::uint32_t GetBits(int count);
    void PutByte(std::uint8_t byte) { PutBits(byte, 8); }
    std::uint8_t GetByte() { return static_cast<std::uint8_t>(GetBits(8)); }
    bool RefillRaw();
    void FlushRaw();
    std::uint64_t RemainingBits();

    void PutUnsigned(std::uint64_t value, int bytes);
    std::uint64_t GetUnsigned(int bytes);
    void PutSigned(std::int64_t value, int bytes);
    std::int64_t GetSigned(int bytes);
    void PutBool(bool value);
    bool GetBool();
    void PutString(const char* text, std::uint64_t size);
    void SkipKind(std::uint8_t kind, int depth);
    void SkipTagged(std::uint8_t tag, int depth);

    SeekableStream& m_stream;
    TypeRegistry& m_registry;
    std::uint32_t m_options;
    std::uint32_t m_version = kVersion;

    // Raw bytes between the stream and the bit layer.
    Vector<std::uint8_t> m_buffer;
    std::uint64_t m_bufferPosition = 0;
    // Bits waiting to become a byte (writing) or not read yet (reading), least significant first.
    std::uint64_t m_bits = 0;
    int m_bitCount = 0;

    Vector<const char*> m_names;
};

} // namespace Vant
