#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

// A source of configuration values asked before the store's own, and a listener of changes.
class ConfigProxyInterface {
public:
    virtual ~ConfigProxyInterface();

    // A variable changed: `name` and `value` as reported, and copies that the proxy may rewrite
    // before the store records them. The result is not used.
    virtual bool OnVariableChanged(UtfStringView name, UtfStringView value, UtfString& nameCopy,
                                   UtfString& valueCopy) = 0;
    // The value this proxy supplies for the name, if any.
    virtual bool TryGetValue(UtfStringView name, UtfString& value) const = 0;
};

} // namespace Vant
