#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"

namespace Vant {

// What the application object knows about the program it runs: its name (also the name of its
// folder in the user's documents), its build revision and an optional window title.
class ApplicationInfo {
public:
    ApplicationInfo(UtfStringView name, UtfStringView revision, std::int32_t tag);

    // The title override when set; else "<name> rev: <revision>", or the bare name without a
    // revision.
    UtfString GetTitle() const;

    Optional<UtfString> m_title;
    UtfString m_name;
    UtfString m_revision;
    // Carried, not read.
    std::int32_t m_tag = 0;
};

} // namespace Vant
