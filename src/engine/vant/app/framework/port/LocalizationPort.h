#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// The localisation dictionary as the framework reads it, until the localisation subsystem lands:
// the text of a key in a language (empty: the current one). The base answers with the key itself,
// as a dictionary does for a key it lacks.
class LocalizationPort {
public:
    LocalizationPort() = default;
    LocalizationPort(const LocalizationPort&) = delete;
    LocalizationPort& operator=(const LocalizationPort&) = delete;
    virtual ~LocalizationPort();

    virtual UtfString Translate(UtfStringView key, UtfStringView language) const;
    // Sets a variable that texts can show; the dictionary guards its own variables, so this is
    // callable through the shared instance. The base keeps none.
    virtual void SetVariable(UtfStringView name, UtfStringView value) const;

    // The process's dictionary; the base until one is set. The one set outlives its use; null
    // restores the base.
    static const LocalizationPort& Get();
    static void Set(const LocalizationPort* dictionary);
};

} // namespace Vant
