#include "vuz/vant/config/AppArgsConfigProxy.h"

namespace Vant {

AppArgsConfigProxy::AppArgsConfigProxy(const CommandLineArgs& args) : m_args(args) {}

AppArgsConfigProxy::~AppArgsConfigProxy() = default;

bool AppArgsConfigProxy::OnVariableChanged(UtfStringView, UtfStringView, UtfString&, UtfString&) { return false; }

bool AppArgsConfigProxy::TryGetValue(UtfStringView name, UtfString& value) const {
    const CommandLineArgs::Entry& entry = m_args.Find(name);
    if (!entry.present)
        return false;
    value = entry.value;
    return true;
}

} // namespace Vant
