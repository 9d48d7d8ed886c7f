#include "vuz/vant/save/SaveInterface.h"

#include <boost/thread/future.hpp>

#include "vuz/vant/save/SaveFolderProvider.h"

namespace Vant {

SaveInterface::~SaveInterface() = default;

boost::future<SaveLoadResult> SaveInterface::Load(const UtfString& container, int kind, const SaveParams& params) {
    return Load(container, kind, params, SaveStreamFilter());
}

boost::future<SaveLoadResult> SaveInterface::Load(const UtfString& container, int kind, const SaveParams& params,
                                                  const Vector<UtfString>& names) {
    return Load(container, kind, params, [names](UtfStringView name) {
        for (const UtfString& wanted : names) {
            if (UtfStringView(wanted) == name)
                return true;
        }
        return false;
    });
}

SaveInterface& SaveInterface::GetInstance() {
    // Stays until the process ends; its destruction at exit finishes the saves still queued.
    static SaveFolderProvider provider(SaveFolderProvider::GetDefaultRoot());
    return provider;
}

} // namespace Vant
