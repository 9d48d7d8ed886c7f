#pragma once

#include <variant>

namespace Vant {

// One value of a primitive kind, as enumeration converters and attribute lists carry it.
struct PrimitiveValue
    : std::variant<bool, signed char, unsigned char, char, wchar_t, short, unsigned short, int, unsigned int, long,
                   unsigned long, long long, unsigned long long, float, double, void*> {
    using variant::variant;
};

// The value of an integral alternative widened to 64 bits; false for floats and pointers.
bool GetIntegerValue(const PrimitiveValue& value, long long& out);
// Address of the held alternative.
const void* GetValueAddress(const PrimitiveValue& value);

} // namespace Vant
