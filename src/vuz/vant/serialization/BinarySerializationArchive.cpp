#include "vuz/vant/serialization/BinarySerializationArchive.h"

#include <cstring>
#include <exception>
#include <limits>

#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/ContainerAccessor.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/SerializerCustomizer.h"
#include "vuz/vant/serialization/ValueText.h"

namespace Vant {
namespace {

using Archive = BinarySerializationArchive;

constexpr const char* kLocation = "vuz/vant/serialization/BinarySerializationArchive";
constexpr char kMagic[6] = {'B', 'I', 'N', 'S', 'E', 'R'};
constexpr std::uint32_t kKnownOptions = Archive::kOptionBase | Archive::kOptionVarint | Archive::kOptionBitStream;
constexpr std::size_t kChunk = 64 * 1024;
// Skipping recurses per nesting level; data that nests deeper than any type does is corrupt.
constexpr int kMaxSkipDepth = 256;

[[noreturn]] void Throw(const UtfString& text) { throw SerializeException(text.c_str()); }

std::uint8_t PrimitiveTag(TypeHash hash) {
    switch (ToUint(hash)) {
    case ToUint(MakeTypeHash("bool")):
        return Archive::kBool;
    case ToUint(MakeTypeHash("int8")):
        return Archive::kInt8;
    case ToUint(MakeTypeHash("uchar")):
        return Archive::kUint8;
    case ToUint(MakeTypeHash("char")):
        return Archive::kChar;
    case ToUint(MakeTypeHash("short")):
        return Archive::kInt16;
    case ToUint(MakeTypeHash("ushort")):
        return Archive::kUint16;
    case ToUint(MakeTypeHash("int")):
        return Archive::kInt32;
    case ToUint(MakeTypeHash("uint")):
    case ToUint(MakeTypeHash("Entity")):
        return Archive::kUint32;
    case ToUint(MakeTypeHash("int64")):
        return Archive::kInt64;
    case ToUint(MakeTypeHash("uint64")):
        return Archive::kUint64;
    case ToUint(MakeTypeHash("float")):
        return Archive::kFloat;
    case ToUint(MakeTypeHash("double")):
        return Archive::kDouble;
    default:
        // The text types: String, NarrowString, IdString, StringHash.
        return Archive::kString;
    }
}

// A pointer to the type may hold a derived object that tells its own type.
bool HasDynamicType(const Type& declared) {
    return SerializerCustomizer::IsPolymorphic(declared) && SerializerCustomizer::IsSelfAwareChain(declared);
}

// Bytes per value of an integer kind.
int WidthOf(std::uint8_t kind) {
    switch (kind) {
    case Archive::kInt16:
    case Archive::kUint16:
        return 2;
    case Archive::kInt32:
    case Archive::kUint32:
        return 4;
    default:
        return 8;
    }
}

} // namespace

BinarySerializationArchive::BinarySerializationArchive(SeekableStream& stream, bool reading, std::uint32_t options,
                                                       TypeRegistry& registry)
    : SerializationArchive(reading), m_stream(stream), m_registry(registry), m_options(options | kOptionBase) {
    if (!reading) {
        if ((m_options & ~kKnownOptions) != 0)
            Throw(UtfString::Format("BINSER archive options 0x%X are not known", m_options));
        Put(kMagic, sizeof kMagic);
        PutUnsigned(kVersion, 4 | 0x100);
        PutUnsigned(m_options, 4 | 0x100);
        return;
    }
    std::uint8_t header[sizeof kMagic + 8];
    if (RemainingBits() < sizeof header * 8)
        Throw("Not a BINSER archive: the header is cut short");
    Get(header, sizeof header, "BINSER");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0)
        Throw("Not a BINSER archive");
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(header[at]) | static_cast<std::uint32_t>(header[at + 1]) << 8 |
               static_cast<std::uint32_t>(header[at + 2]) << 16 | static_cast<std::uint32_t>(header[at + 3]) << 24;
    };
    m_version = word(sizeof kMagic);
    const std::uint32_t stored = word(sizeof kMagic + 4);
    if (m_version > kVersion)
        Throw(UtfString::Format("BINSER archive version %u is newer than %u, the newest this program reads", m_version,
                                kVersion));
    if (m_version == 0)
        Throw("BINSER archive version 0 does not exist");
    if ((stored & ~kKnownOptions) != 0 || (stored & kOptionBase) == 0)
        Throw(UtfString::Format("BINSER archive options 0x%X are not known", stored));
    // The archive says how it was written, whatever the reader was built with.
    m_options = stored;
}

BinarySerializationArchive::~BinarySerializationArchive() {
    if (!IsReading()) {
        try {
            if (m_bitCount > 0) {
                m_buffer.push_back(static_cast<std::uint8_t>(m_bits));
                m_bits = 0;
                m_bitCount = 0;
            }
            FlushRaw();
        } catch (const std::exception& exception) {
            if (IsLoggingEnabled())
                Log(exception.what(), kLocation);
        }
        return;
    }
    // Stand the stream behind the archive's last byte, not behind what was read ahead.
    const std::uint64_t unread = m_buffer.size() - m_bufferPosition;
    if (unread != 0) {
        try {
            m_stream.Seek(-static_cast<std::int64_t>(unread), 1);
        } catch (const std::exception&) {
            // A stream without positions stays where it is.
        }
    }
}

std::uint8_t BinarySerializationArchive::TagOf(const Type& type, PointerKind holder) {
    std::uint8_t tag = kNone;
    switch (Serializer::ClassifyType(type)) {
    case Serializer::ValueKind::Primitive:
        tag = PrimitiveTag(type.GetHash());
        break;
    case Serializer::ValueKind::Enum:
        tag = PrimitiveTag(GetEnumUnderlyingType(type)->GetHash());
        break;
    case Serializer::ValueKind::Custom: {
        // The byte vector: its count, tag and block read like a container of bytes.
        ContainerAccessor* accessor = type.GetAccessor();
        const Type* element = accessor && !accessor->IsVariant() ? accessor->GetElementType(nullptr) : nullptr;
        tag = element && element->GetHash() == MakeTypeHash("uchar") ? kContainer : kCustom;
        break;
    }
    case Serializer::ValueKind::Container:
        tag = kContainer;
        break;
    case Serializer::ValueKind::Raw:
        tag = kRaw;
        break;
    case Serializer::ValueKind::Object:
        tag = kObject;
        break;
    }
    if (holder != PointerKind::None) {
        tag |= kPointer;
        if (HasDynamicType(type))
            tag |= kDynamic;
    }
    return tag;
}

const char* BinarySerializationArchive::GetFieldName() const { return m_names.empty() ? "" : m_names.back(); }

void BinarySerializationArchive::ThrowRead(const char* name) const {
    Throw(UtfString::Format("SerializeBinary ( read ) function failed. Field %s", name ? name : ""));
}

void BinarySerializationArchive::ThrowCorrupt(const char* what) const {
    Throw(UtfString::Format("Corrupt BINSER archive: %s. Field %s", what, GetFieldName()));
}

// --- Bytes and bits -------------------------------------------------------------------------

void BinarySerializationArchive::FlushRaw() {
    if (m_buffer.empty())
        return;
    const std::int64_t size = static_cast<std::int64_t>(m_buffer.size());
    const std::int64_t written = m_stream.Write(m_buffer.data(), size);
    m_buffer.clear();
    if (written != size)
        Throw(UtfString::Format("SerializeBinary ( write ) function failed. Field %s", GetFieldName()));
}

bool BinarySerializationArchive::RefillRaw() {
    m_buffer.resize(kChunk);
    const std::int64_t read = m_stream.Read(m_buffer.data(), static_cast<std::int64_t>(kChunk));
    m_buffer.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    m_bufferPosition = 0;
    return !m_buffer.empty();
}

std::uint64_t BinarySerializationArchive::RemainingBits() {
    const std::int64_t size = m_stream.GetSize();
    const std::int64_t at = m_stream.Tell();
    // A stream that knows no size bounds nothing.
    if (size < 0 || at < 0)
        return std::numeric_limits<std::uint64_t>::max() / 2;
    const std::uint64_t rest = size > at ? static_cast<std::uint64_t>(size - at) : 0;
    return static_cast<std::uint64_t>(m_bitCount) + 8 * (m_buffer.size() - m_bufferPosition + rest);
}

void BinarySerializationArchive::PutBits(std::uint32_t value, int count) {
    m_bits |= static_cast<std::uint64_t>(value) << m_bitCount;
    m_bitCount += count;
    while (m_bitCount >= 8) {
        m_buffer.push_back(static_cast<std::uint8_t>(m_bits));
        m_bits >>= 8;
        m_bitCount -= 8;
    }
    if (m_buffer.size() >= kChunk)
        FlushRaw();
}

std::uint32_t BinarySerializationArchive::GetBits(int count) {
    while (m_bitCount < count) {
        if (m_bufferPosition == m_buffer.size() && !RefillRaw())
            ThrowRead(GetFieldName());
        m_bits |= static_cast<std::uint64_t>(m_buffer[m_bufferPosition++]) << m_bitCount;
        m_bitCount += 8;
    }
    const std::uint32_t value = static_cast<std::uint32_t>(m_bits & ((1u << count) - 1));
    m_bits >>= count;
    m_bitCount -= count;
    return value;
}

void BinarySerializationArchive::Put(const void* data, std::uint64_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (m_bitCount != 0) {
        for (std::uint64_t i = 0; i < size; ++i)
            PutBits(bytes[i], 8);
        return;
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    if (m_buffer.size() >= kChunk)
        FlushRaw();
}

void BinarySerializationArchive::Get(void* data, std::uint64_t size, const char* name) {
    // Checked first: a block cut short changes nothing.
    if (size > RemainingBits() / 8)
        ThrowRead(name);
    auto* bytes = static_cast<std::uint8_t*>(data);
    if (m_bitCount != 0) {
        for (std::uint64_t i = 0; i < size; ++i) {
            const std::uint8_t byte = static_cast<std::uint8_t>(GetBits(8));
            if (bytes)
                bytes[i] = byte;
        }
        return;
    }
    while (size != 0) {
        if (m_bufferPosition == m_buffer.size() && !RefillRaw())
            ThrowRead(name);
        const std::uint64_t available = m_buffer.size() - m_bufferPosition;
        const std::uint64_t part = size < available ? size : available;
        if (bytes) {
            std::memcpy(bytes, m_buffer.data() + m_bufferPosition, part);
            bytes += part;
        }
        m_bufferPosition += part;
        size -= part;
    }
}

// --- Numbers ----------------------------------------------------------------------------------

// `bytes` is the width; with 0x100 added the value goes at its full width whatever the options.
void BinarySerializationArchive::PutUnsigned(std::uint64_t value, int bytes) {
    if ((m_options & kOptionVarint) && !(bytes & 0x100)) {
        while (value >= 0x80) {
            PutByte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        PutByte(static_cast<std::uint8_t>(value));
        return;
    }
    for (int i = 0; i < (bytes & 0xFF); ++i)
        PutByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t BinarySerializationArchive::GetUnsigned(int bytes) {
    const int width = bytes & 0xFF;
    std::uint64_t value = 0;
    if ((m_options & kOptionVarint) && !(bytes & 0x100)) {
        for (int i = 0;; ++i) {
            const std::uint8_t byte = GetByte();
            // The tenth byte holds the 64th bit only.
            if (i == 9 && byte > 1)
                ThrowCorrupt("a variable-length integer longer than 10 bytes");
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
            if (!(byte & 0x80))
                break;
        }
        if (width < 8 && (value >> (8 * width)) != 0)
            ThrowCorrupt("an integer too large for its type");
        return value;
    }
    for (int i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(GetByte()) << (8 * i);
    return value;
}

void BinarySerializationArchive::PutSigned(std::int64_t value, int bytes) {
    if (m_options & kOptionVarint) {
        const std::uint64_t zigzag = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
        PutUnsigned(zigzag, 8);
        return;
    }
    PutUnsigned(static_cast<std::uint64_t>(value), bytes);
}

std::int64_t BinarySerializationArchive::GetSigned(int bytes) {
    if (m_options & kOptionVarint) {
        const std::uint64_t zigzag = GetUnsigned(8);
        const std::int64_t value = static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
        if (bytes < 8) {
            const std::int64_t limit = std::int64_t(1) << (8 * bytes - 1);
            if (value < -limit || value >= limit)
                ThrowCorrupt("an integer too large for its type");
        }
        return value;
    }
    const std::uint64_t raw = GetUnsigned(bytes);
    if (bytes == 8)
        return static_cast<std::int64_t>(raw);
    // Sign-extends from the width.
    const int shift = 64 - 8 * bytes;
    return static_cast<std::int64_t>(raw << shift) >> shift;
}

void BinarySerializationArchive::PutBool(bool value) { PutBits(value ? 1 : 0, (m_options & kOptionBitStream) ? 1 : 8); }

bool BinarySerializationArchive::GetBool() {
    if (m_options & kOptionBitStream)
        return GetBits(1) != 0;
    const std::uint8_t byte = GetByte();
    if (byte > 1)
        ThrowCorrupt("a boolean that is neither 0 nor 1");
    return byte != 0;
}

void BinarySerializationArchive::PutString(const char* text, std::uint64_t size) {
    PutUnsigned(size, 8);
    Put(text, size);
}

// --- Tags, counts and skipping ---------------------------------------------------------------

void BinarySerializationArchive::WriteTag(std::uint8_t tag) { PutByte(tag); }

std::uint8_t BinarySerializationArchive::ReadTag() {
    const std::uint8_t tag = GetByte();
    const std::uint8_t kind = tag & kKindMask;
    // A dynamic tag of no kind (a variant's element) or a kind this version knows.
    if (kind > kChar || (kind == kNone && tag != kNone && tag != kDynamic))
        ThrowCorrupt(UtfString::Format("unknown value tag 0x%02X", tag).c_str());
    return tag;
}

void BinarySerializationArchive::WriteCount(std::uint64_t count) { PutUnsigned(count, 8); }

std::uint64_t BinarySerializationArchive::ReadCount(std::uint64_t minimumBits) {
    const std::uint64_t count = GetUnsigned(8);
    if (minimumBits != 0 && count > RemainingBits() / minimumBits)
        ThrowCorrupt(UtfString::Format("a count of %llu, larger than the rest of the archive",
                                       static_cast<unsigned long long>(count))
                         .c_str());
    return count;
}

void BinarySerializationArchive::CheckCount(std::uint64_t count, std::uint8_t tag) {
    if (count > RemainingBits() / MinimumBits(tag))
        ThrowCorrupt(UtfString::Format("a count of %llu, larger than the rest of the archive",
                                       static_cast<unsigned long long>(count))
                         .c_str());
}

std::uint64_t BinarySerializationArchive::MinimumBits(std::uint8_t tag) const {
    if (tag == kBool && (m_options & kOptionBitStream))
        return 1;
    if (tag == kNone || tag == kCustom)
        return 1;
    return 8;
}

void BinarySerializationArchive::Skip(std::uint8_t tag) { SkipTagged(tag, 0); }

void BinarySerializationArchive::SkipTagged(std::uint8_t tag, int depth) {
    if (depth > kMaxSkipDepth)
        ThrowCorrupt("values nested too deeply");
    std::uint8_t kind = tag & kKindMask;
    if (tag & kPointer) {
        const std::uint8_t isNull = GetByte();
        if (isNull > 1)
            ThrowCorrupt("a pointer's null flag is neither 0 nor 1");
        if (isNull)
            return;
        if (tag & kDynamic) {
            const std::uint32_t hash = static_cast<std::uint32_t>(GetUnsigned(4 | 0x100));
            const Type* type = m_registry.FindType(TypeHash(hash));
            if (!type)
                Throw(UtfString::Format("Can not skip a value of unknown type 0x%08X. Field %s", hash, GetFieldName()));
            kind = TagOf(*type, PointerKind::None) & kKindMask;
        }
        SkipKind(kind, depth);
        return;
    }
    if (tag & kDynamic) {
        // An element of a variant: its type hash, then its own tag.
        GetUnsigned(4 | 0x100);
        SkipTagged(ReadTag(), depth + 1);
        return;
    }
    SkipKind(kind, depth);
}

void BinarySerializationArchive::SkipKind(std::uint8_t kind, int depth) {
    switch (kind) {
    case kBool:
        GetBool();
        return;
    case kInt8:
    case kUint8:
    case kChar:
        GetByte();
        return;
    case kInt16:
    case kInt32:
    case kInt64:
        GetSigned(WidthOf(kind));
        return;
    case kUint16:
    case kUint32:
    case kUint64:
        GetUnsigned(WidthOf(kind));
        return;
    case kFloat:
        GetUnsigned(4 | 0x100);
        return;
    case kDouble:
        GetUnsigned(8 | 0x100);
        return;
    case kString:
        Get(nullptr, GetUnsigned(8), GetFieldName());
        return;
    case kObject: {
        const std::uint64_t fields = ReadCount(8);
        for (std::uint64_t i = 0; i < fields; ++i)
            SkipTagged(ReadTag(), depth + 1);
        return;
    }
    case kContainer: {
        const std::uint64_t count = GetUnsigned(8);
        const std::uint8_t tag = ReadTag();
        CheckCount(count, tag);
        for (std::uint64_t i = 0; i < count; ++i)
            SkipTagged(tag, depth + 1);
        return;
    }
    default:
        // Raw bytes and custom serializers store no length.
        Throw(UtfString::Format("Can not skip a value of kind 0x%02X: the archive carries no length for it. Field %s",
                                kind, GetFieldName()));
    }
}

// --- The archive steps ------------------------------------------------------------------------

bool BinarySerializationArchive::BeginScope(const char* name) {
    m_names.push_back(name ? name : "");
    return true;
}

void BinarySerializationArchive::EndScope(const char*) {
    if (!m_names.empty())
        m_names.pop_back();
    if (!IsReading() && m_names.empty())
        FlushRaw();
}

void BinarySerializationArchive::AbandonScope() {
    if (!m_names.empty())
        m_names.pop_back();
}

bool BinarySerializationArchive::BeginElement(const Type*& elementType, bool typed, TypeRegistry& registry) {
    if (!IsReading()) {
        if (typed) {
            PutUnsigned(ToUint(elementType->GetHash()), 4 | 0x100);
            PutByte(TagOf(*elementType, PointerKind::None));
        }
        m_names.push_back(elementType->GetName());
        return true;
    }
    if (typed) {
        const std::uint32_t hash = static_cast<std::uint32_t>(GetUnsigned(4 | 0x100));
        const Type* found = registry.FindType(TypeHash(hash));
        if (!found)
            Throw(UtfString::Format("Can not find amorphic type: `0x%08X`", hash));
        if (ReadTag() != TagOf(*found, PointerKind::None))
            ThrowCorrupt("an element stored as another kind than its type");
        elementType = found;
    }
    m_names.push_back(elementType ? elementType->GetName() : "");
    return true;
}

void BinarySerializationArchive::EndElement() {
    if (!m_names.empty())
        m_names.pop_back();
}

std::uint32_t BinarySerializationArchive::SerializeElementCount(std::uint32_t count) {
    if (!IsReading()) {
        WriteCount(count);
        return count;
    }
    const std::uint64_t stored = ReadCount(1);
    if (stored > std::numeric_limits<std::uint32_t>::max())
        ThrowCorrupt("a count above 4294967295");
    return static_cast<std::uint32_t>(stored);
}

void BinarySerializationArchive::SerializePrimitive(const Type& type, void* value) {
    const std::uint8_t tag = PrimitiveTag(type.GetHash());
    const bool reading = IsReading();
    switch (tag) {
    case kBool:
        if (reading)
            *static_cast<bool*>(value) = GetBool();
        else
            PutBool(*static_cast<const bool*>(value));
        return;
    case kInt8:
    case kUint8:
    case kChar:
        if (reading)
            *static_cast<std::uint8_t*>(value) = GetByte();
        else
            PutByte(*static_cast<const std::uint8_t*>(value));
        return;
    case kInt16:
        if (reading)
            *static_cast<std::int16_t*>(value) = static_cast<std::int16_t>(GetSigned(2));
        else
            PutSigned(*static_cast<const std::int16_t*>(value), 2);
        return;
    case kUint16:
        if (reading)
            *static_cast<std::uint16_t*>(value) = static_cast<std::uint16_t>(GetUnsigned(2));
        else
            PutUnsigned(*static_cast<const std::uint16_t*>(value), 2);
        return;
    case kInt32:
        if (reading)
            *static_cast<std::int32_t*>(value) = static_cast<std::int32_t>(GetSigned(4));
        else
            PutSigned(*static_cast<const std::int32_t*>(value), 4);
        return;
    case kUint32:
        if (reading)
            *static_cast<std::uint32_t*>(value) = static_cast<std::uint32_t>(GetUnsigned(4));
        else
            PutUnsigned(*static_cast<const std::uint32_t*>(value), 4);
        return;
    case kInt64:
        if (reading)
            *static_cast<std::int64_t*>(value) = GetSigned(8);
        else
            PutSigned(*static_cast<const std::int64_t*>(value), 8);
        return;
    case kUint64:
        if (reading)
            *static_cast<std::uint64_t*>(value) = GetUnsigned(8);
        else
            PutUnsigned(*static_cast<const std::uint64_t*>(value), 8);
        return;
    case kFloat: {
        std::uint32_t bits = 0;
        if (reading) {
            bits = static_cast<std::uint32_t>(GetUnsigned(4 | 0x100));
            std::memcpy(value, &bits, sizeof bits);
        } else {
            std::memcpy(&bits, value, sizeof bits);
            PutUnsigned(bits, 4 | 0x100);
        }
        return;
    }
    case kDouble: {
        std::uint64_t bits = 0;
        if (reading) {
            bits = GetUnsigned(8 | 0x100);
            std::memcpy(value, &bits, sizeof bits);
        } else {
            std::memcpy(&bits, value, sizeof bits);
            PutUnsigned(bits, 8 | 0x100);
        }
        return;
    }
    default: {
        UtfString text;
        if (!reading) {
            ToString(text, type, value);
            PutString(text.data(), text.size());
            return;
        }
        const std::uint64_t size = GetUnsigned(8);
        if (size > RemainingBits() / 8)
            ThrowRead(GetFieldName());
        text.resize(static_cast<std::size_t>(size));
        Get(text.data(), size, GetFieldName());
        if (!FromString(value, type, UtfStringView(text.data(), text.size())))
            ThrowCorrupt(UtfString::Format("a text that is no `%s`", type.GetName()).c_str());
        return;
    }
    }
}

void BinarySerializationArchive::SerializeBytes(std::uint64_t size, void* bytes) {
    SerializeBinary(GetFieldName(), size, bytes);
}

void BinarySerializationArchive::SerializeBinary(const char* name, std::uint64_t size, void* bytes) {
    if (IsReading()) {
        Get(bytes, size, name);
        return;
    }
    Put(bytes, size);
}

const Type* BinarySerializationArchive::SerializePointerType(const Type& declared, const Type* stored,
                                                             bool polymorphic) {
    const bool dynamic = polymorphic && HasDynamicType(declared);
    if (!IsReading()) {
        PutByte(stored ? 0 : 1);
        if (stored && dynamic)
            PutUnsigned(ToUint(stored->GetHash()), 4 | 0x100);
        return stored;
    }
    const std::uint8_t isNull = GetByte();
    if (isNull > 1)
        ThrowCorrupt("a pointer's null flag is neither 0 nor 1");
    if (isNull)
        return nullptr;
    if (!dynamic)
        return &declared;
    const std::uint32_t hash = static_cast<std::uint32_t>(GetUnsigned(4 | 0x100));
    const TypeRegistry* registry = declared.GetRegistry() ? declared.GetRegistry() : &m_registry;
    const Type* type = registry->FindType(TypeHash(hash));
    if (!type || !type->IsA(&declared)) {
        const UtfString name = type ? UtfString(type->GetName()) : UtfString::Format("0x%08X", hash);
        Throw(UtfString::Format("Can not find derived type: `%s` for base: `%s`", name, declared.GetName()));
    }
    return type;
}

// The tags say what a value is; the customizer reads them.
const Type* BinarySerializationArchive::GetStoredType(TypeRegistry&) { return nullptr; }

const char* BinarySerializationArchive::PeekChildKey() { return nullptr; }

} // namespace Vant
