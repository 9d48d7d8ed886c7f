#include "vuz/vant/save/SaveParams.h"

namespace Vant {

void SaveParams::SetOption(UtfStringView key, UtfStringView value) { m_options[UtfString(key)] = value; }

UtfStringView SaveParams::GetOption(UtfStringView key) const {
    auto found = m_options.find(UtfString(key));
    if (found == m_options.end())
        return UtfStringView();
    return found->second;
}

} // namespace Vant
