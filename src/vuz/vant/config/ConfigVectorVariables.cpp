#include "vuz/vant/config/ConfigVectorVariables.h"

#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/config/ConfigVariableImpl.h"

namespace Vant {
namespace ConfigValueText {
namespace {

bool IsComponentSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Reads `count` floats; false unless every one parses and nothing but separators follows.
bool ParseComponents(UtfStringView text, float* components, int count) {
    const char* it = text.begin();
    const char* end = text.end();
    float parsed[3] = {};
    for (int i = 0; i < count; ++i) {
        while (it != end && IsComponentSeparator(*it))
            ++it;
        const char* start = it;
        while (it != end && !IsComponentSeparator(*it))
            ++it;
        if (!FromText(UtfStringView(start, static_cast<std::size_t>(it - start)), parsed[i]) || start == it)
            return false;
    }
    while (it != end && IsComponentSeparator(*it))
        ++it;
    if (it != end)
        return false;
    for (int i = 0; i < count; ++i)
        components[i] = parsed[i];
    return true;
}

void JoinComponents(const float* components, int count, UtfString& out) {
    out.clear();
    for (int i = 0; i < count; ++i) {
        if (i != 0)
            out += ' ';
        out += FloatToString(components[i]);
    }
}

} // namespace

void ToText(const Math::Vector2& value, UtfString& out) {
    const float components[] = {value.x, value.y};
    JoinComponents(components, 2, out);
}

void ToText(const Math::Vector3& value, UtfString& out) {
    const float components[] = {value.x, value.y, value.z};
    JoinComponents(components, 3, out);
}

bool FromText(UtfStringView text, Math::Vector2& value) {
    float components[2];
    if (!ParseComponents(text, components, 2))
        return false;
    value = Math::Vector2(components[0], components[1]);
    return true;
}

bool FromText(UtfStringView text, Math::Vector3& value) {
    float components[3];
    if (!ParseComponents(text, components, 3))
        return false;
    value = Math::Vector3(components[0], components[1], components[2]);
    return true;
}

} // namespace ConfigValueText

template class ConfigVariable<Math::Vector2>;
template class ConfigVariable<Math::Vector3>;

} // namespace Vant
