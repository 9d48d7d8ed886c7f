#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"

namespace Vant::Math {
struct Vector2;
struct Vector3;
} // namespace Vant::Math

namespace Vant {

// The text forms of configuration values: what the files hold and what the store records.
// FromText leaves `value` as it is and returns false when the text does not parse.
namespace ConfigValueText {

void ToText(bool value, UtfString& out);
void ToText(std::int32_t value, UtfString& out);
void ToText(std::uint32_t value, UtfString& out);
void ToText(std::uint64_t value, UtfString& out);
void ToText(float value, UtfString& out);
void ToText(const UtfString& value, UtfString& out);
// Components separated by one blank.
void ToText(const Math::Vector2& value, UtfString& out);
void ToText(const Math::Vector3& value, UtfString& out);

// Booleans take only the integers 0 and 1; numbers are read from the start of the text.
bool FromText(UtfStringView text, bool& value);
bool FromText(UtfStringView text, std::int32_t& value);
bool FromText(UtfStringView text, std::uint32_t& value);
bool FromText(UtfStringView text, std::uint64_t& value);
bool FromText(UtfStringView text, float& value);
bool FromText(UtfStringView text, UtfString& value);
// Every component, separated by blanks, tabs or commas.
bool FromText(UtfStringView text, Math::Vector2& value);
bool FromText(UtfStringView text, Math::Vector3& value);

} // namespace ConfigValueText
} // namespace Vant
