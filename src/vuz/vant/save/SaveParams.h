#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Map.h"
#include "vuz/vant/save/User.h"

namespace Vant {

// Option keys that travel with save requests.
inline constexpr const char* kSaveOptionTitle = "title";
inline constexpr const char* kSaveOptionSubtitle = "subtitle";
// '/'-separated folders between the save root and the container (the folder provider).
inline constexpr const char* kSaveOptionPathPrefix = "path_prefix";
inline constexpr const char* kSaveOptionForcedContainerSize = "ps5_forced_container_size";

// What every save request carries: whose data it is, options by name and one integer that callers set
// (to 0 as a rule) and providers pass along.
class SaveParams {
public:
    SaveParams() = default;
    SaveParams(const User& user, std::int64_t value) : m_user(user), m_value(value) {}

    // Sets or replaces the option.
    void SetOption(UtfStringView key, UtfStringView value);
    // The option's text; empty when it is not set.
    UtfStringView GetOption(UtfStringView key) const;

    User m_user;
    Map<UtfString, UtfString> m_options;
    std::int64_t m_value = 0;
};

} // namespace Vant
