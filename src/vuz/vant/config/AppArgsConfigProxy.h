#pragma once

#include "vuz/vant/config/CommandLineArgs.h"
#include "vuz/vant/config/ConfigProxyInterface.h"

namespace Vant {

// Supplies the value of every key given on the command line, ahead of the files.
class AppArgsConfigProxy : public ConfigProxyInterface {
public:
    explicit AppArgsConfigProxy(const CommandLineArgs& args);
    ~AppArgsConfigProxy() override;

    bool OnVariableChanged(UtfStringView name, UtfStringView value, UtfString& nameCopy, UtfString& valueCopy) override;
    bool TryGetValue(UtfStringView name, UtfString& value) const override;

private:
    CommandLineArgs m_args;
};

} // namespace Vant
