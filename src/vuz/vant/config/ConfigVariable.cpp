#include "vuz/vant/config/ConfigVariable.h"

#include <charconv>

#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/base/ParseFloat.h"
#include "vuz/vant/config/ConfigVariableImpl.h"

namespace Vant {
namespace ConfigValueText {
namespace {

template <class I> bool ParseInteger(UtfStringView text, I& value) {
    I parsed{};
    const auto result = std::from_chars(text.begin(), text.end(), parsed, 10);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

} // namespace

void ToText(bool value, UtfString& out) { out = value ? "1" : "0"; }
void ToText(std::int32_t value, UtfString& out) { out = ToString(int(value)); }
void ToText(std::uint32_t value, UtfString& out) { out = ToString(static_cast<unsigned int>(value)); }
void ToText(std::uint64_t value, UtfString& out) { out = ToString(value); }
// Round-trip precision, so that a saved setting reads back to the same value.
void ToText(float value, UtfString& out) { out = FloatToString(value); }
void ToText(const UtfString& value, UtfString& out) { out = value; }

bool FromText(UtfStringView text, bool& value) {
    std::int32_t number = 0;
    if (!ParseInteger(text, number) || (number != 0 && number != 1))
        return false;
    value = number == 1;
    return true;
}
bool FromText(UtfStringView text, std::int32_t& value) { return ParseInteger(text, value); }
bool FromText(UtfStringView text, std::uint32_t& value) { return ParseInteger(text, value); }
bool FromText(UtfStringView text, std::uint64_t& value) { return ParseInteger(text, value); }
bool FromText(UtfStringView text, float& value) { return ParseFloat(text, value); }
bool FromText(UtfStringView text, UtfString& value) {
    value = text;
    return true;
}

} // namespace ConfigValueText

template class ConfigVariable<bool>;
template class ConfigVariable<std::int32_t>;
template class ConfigVariable<std::uint32_t>;
template class ConfigVariable<std::uint64_t>;
template class ConfigVariable<float>;
template class ConfigVariable<UtfString>;

} // namespace Vant
