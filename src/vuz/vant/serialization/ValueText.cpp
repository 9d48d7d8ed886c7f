#include "vuz/vant/serialization/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "vuz/vant/base/IdString.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace Vant {
namespace {

constexpr std::uint32_t Hash(const char* name) { return ToUint(MakeTypeHash(name)); }

constexpr std::uint32_t kInt64 = Hash("int64");
constexpr std::uint32_t kInt = Hash("int");
constexpr std::uint32_t kShort = Hash("short");
constexpr std::uint32_t kInt8 = Hash("int8");
constexpr std::uint32_t kUint64 = Hash("uint64");
constexpr std::uint32_t kUint = Hash("uint");
constexpr std::uint32_t kUshort = Hash("ushort");
constexpr std::uint32_t kUchar = Hash("uchar");
constexpr std::uint32_t kFloat = Hash("float");
constexpr std::uint32_t kDouble = Hash("double");
constexpr std::uint32_t kBool = Hash("bool");
constexpr std::uint32_t kChar = Hash("char");
constexpr std::uint32_t kString = Hash("String");
constexpr std::uint32_t kNarrowString = Hash("NarrowString");
constexpr std::uint32_t kIdString = Hash("IdString");
constexpr std::uint32_t kStringHash = Hash("StringHash");
// An entity is its 32-bit handle (all bits set: none).
constexpr std::uint32_t kEntity = Hash("Entity");

template <class T> T Load(const void* value) {
    T out;
    std::memcpy(&out, value, sizeof(T));
    return out;
}

template <class T> void Store(void* value, T in) { std::memcpy(value, &in, sizeof(T)); }

template <class T> void AppendNumber(UtfString& text, T value) {
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    text.assign(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Shortest round-trip text; the infinities and NaN as the float reader takes them back.
template <class T> void AppendReal(UtfString& text, T value) {
    if (std::isnan(value))
        text = std::signbit(value) ? "-nan" : "nan";
    else if (std::isinf(value))
        text = value < 0 ? "-inf" : "inf";
    else
        AppendNumber(text, value);
}

// Decimal digits after an optional minus, up to the first other character; the value must lie in
// [low, high].
bool ParseInteger(UtfStringView text, bool allowMinus, std::int64_t low, std::uint64_t high, std::int64_t& negative,
                  std::uint64_t& positive, bool& isNegative) {
    const char* p = text.begin();
    const char* end = text.end();
    isNegative = false;
    if (allowMinus && p != end && *p == '-') {
        isNegative = true;
        ++p;
    }
    if (p == end || *p < '0' || *p > '9')
        return false;
    // Magnitudes up to 2^64 - 1 for the unsigned side, 2^63 for the negative side.
    const std::uint64_t limit = isNegative ? static_cast<std::uint64_t>(-(low + 1)) + 1u : high;
    std::uint64_t magnitude = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (isNegative) {
        if (magnitude == 0) {
            isNegative = false;
            positive = 0;
            return true;
        }
        negative = magnitude == (std::uint64_t(1) << 63) ? std::numeric_limits<std::int64_t>::min()
                                                         : -static_cast<std::int64_t>(magnitude);
        return true;
    }
    positive = magnitude;
    return true;
}

template <class T> bool ParseInto(void* value, UtfStringView text, std::int64_t low, std::uint64_t high) {
    std::int64_t negative = 0;
    std::uint64_t positive = 0;
    bool isNegative = false;
    if (!ParseInteger(text, low < 0, low, high, negative, positive, isNegative))
        return false;
    if (isNegative)
        Store<T>(value, static_cast<T>(negative));
    else
        Store<T>(value, static_cast<T>(positive));
    return true;
}

template <class T> bool ParseSigned(void* value, UtfStringView text) {
    return ParseInto<T>(value, text, std::numeric_limits<T>::min(),
                        static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
}

template <class T> bool ParseUnsigned(void* value, UtfStringView text) {
    return ParseInto<T>(value, text, 0, std::numeric_limits<T>::max());
}

// The general number form from the start of the text, rounded to T; beyond T's range an infinity
// (or zero for a negative exponent) with the sign, as the standard conversion gives it.
template <class T> bool ParseReal(UtfStringView text, void* value) {
    const char* begin = text.begin();
    const char* end = text.end();
    // from_chars takes no plus sign; "+-1" must still fail.
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-' && begin[1] != '+')
        ++begin;
    T parsed = 0;
    const std::from_chars_result result = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        bool tiny = false;
        for (const char* p = begin; p != result.ptr; ++p)
            if (*p == 'e' || *p == 'E')
                tiny = p + 1 != result.ptr && p[1] == '-';
        const T magnitude = tiny ? T(0) : std::numeric_limits<T>::infinity();
        parsed = *begin == '-' ? -magnitude : magnitude;
    } else if (result.ec != std::errc()) {
        return false;
    }
    Store<T>(value, parsed);
    return true;
}

} // namespace

bool IsPrimitiveType(const Type& type) {
    switch (ToUint(type.GetHash())) {
    case kInt64:
    case kInt:
    case kShort:
    case kInt8:
    case kUint64:
    case kUint:
    case kUshort:
    case kUchar:
    case kFloat:
    case kDouble:
    case kBool:
    case kChar:
    case kString:
    case kNarrowString:
    case kIdString:
    case kStringHash:
    case kEntity:
        return true;
    default:
        return false;
    }
}

const Type* GetEnumUnderlyingType(const Type& type) {
    if (!type.HasTraits(TraitBits::Enumeration))
        return nullptr;
    if (const Type* underlying = type.GetEnumInfo().GetUnderlyingType())
        return underlying;
    const TypeRegistry* registry = type.GetRegistry();
    if (!registry)
        return nullptr;
    switch (type.GetSize()) {
    case 1:
        return registry->FindType(TypeHash(kUchar));
    case 2:
        return registry->FindType(TypeHash(kUshort));
    case 4:
        return registry->FindType(TypeHash(kUint));
    case 8:
        return registry->FindType(TypeHash(kUint64));
    default:
        return nullptr;
    }
}

bool ToString(UtfString& text, const Type& type, const void* value) {
    switch (ToUint(type.GetHash())) {
    case kInt64:
        AppendNumber(text, Load<std::int64_t>(value));
        return true;
    case kInt:
        AppendNumber(text, Load<std::int32_t>(value));
        return true;
    case kShort:
        AppendNumber(text, Load<std::int16_t>(value));
        return true;
    case kUint64:
        AppendNumber(text, Load<std::uint64_t>(value));
        return true;
    case kUint:
    case kEntity:
        AppendNumber(text, Load<std::uint32_t>(value));
        return true;
    case kUshort:
        AppendNumber(text, Load<std::uint16_t>(value));
        return true;
    case kInt8:
    case kUchar:
        AppendNumber(text, static_cast<unsigned>(Load<std::uint8_t>(value)));
        return true;
    case kFloat:
        AppendReal(text, Load<float>(value));
        return true;
    case kDouble:
        AppendReal(text, Load<double>(value));
        return true;
    case kBool:
        text = *static_cast<const bool*>(value) ? "1" : "0";
        return true;
    case kChar:
        text.assign(static_cast<const char*>(value), 1);
        return true;
    case kString:
        text = *static_cast<const UtfString*>(value);
        return true;
    case kNarrowString: {
        const NarrowString& narrow = *static_cast<const NarrowString*>(value);
        text.assign(narrow.data(), narrow.size());
        return true;
    }
    case kIdString: {
        const char* registered = static_cast<const IdString*>(value)->GetString();
        text = registered ? registered : "";
        return true;
    }
    case kStringHash: {
        const char* registered = static_cast<const StringHash*>(value)->GetString();
        text = registered ? registered : "";
        return true;
    }
    default:
        break;
    }
    if (const Type* underlying = GetEnumUnderlyingType(type))
        return ToString(text, *underlying, value);
    return false;
}

bool FromString(void* value, const Type& type, UtfStringView text) {
    switch (ToUint(type.GetHash())) {
    case kInt64:
        return ParseSigned<std::int64_t>(value, text);
    case kInt:
        return ParseSigned<std::int32_t>(value, text);
    case kShort:
        return ParseSigned<std::int16_t>(value, text);
    case kInt8:
        return ParseInto<std::int8_t>(value, text, -128, 255);
    case kUint64:
        return ParseUnsigned<std::uint64_t>(value, text);
    case kUint:
    case kEntity:
        return ParseUnsigned<std::uint32_t>(value, text);
    case kUshort:
        return ParseUnsigned<std::uint16_t>(value, text);
    case kUchar:
        return ParseUnsigned<std::uint8_t>(value, text);
    case kFloat:
        return ParseReal<float>(text, value);
    case kDouble:
        return ParseReal<double>(text, value);
    case kBool: {
        std::uint8_t parsed = 0;
        if (!ParseUnsigned<std::uint8_t>(&parsed, text) || parsed > 1)
            return false;
        *static_cast<bool*>(value) = parsed == 1;
        return true;
    }
    case kChar:
        if (text.size() != 1)
            return false;
        *static_cast<char*>(value) = *text.begin();
        return true;
    case kString:
        *static_cast<UtfString*>(value) = UtfString(text);
        return true;
    case kNarrowString:
        static_cast<NarrowString*>(value)->assign(text.data(), text.size());
        return true;
    case kIdString:
        *static_cast<IdString*>(value) = IdString(text);
        return true;
    case kStringHash:
        *static_cast<StringHash*>(value) = StringHash(text);
        return true;
    default:
        break;
    }
    if (const Type* underlying = GetEnumUnderlyingType(type))
        return FromString(value, *underlying, text);
    return false;
}

} // namespace Vant
