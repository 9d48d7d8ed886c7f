#pragma once

#include "vuz/vant/save/SaveInterface.h"

namespace Vant {

// Saves nothing: loads find empty containers, stores and deletions succeed at once, enumeration finds
// no container.
class NullSaveProvider : public SaveInterface {
public:
    using SaveInterface::Load;
    boost::future<SaveLoadResult> Load(const UtfString& container, int kind, const SaveParams& params,
                                       const SaveStreamFilter& filter) override;
    boost::future<SaveEnumerateResult> Enumerate(const SaveParams& params) override;
    boost::future<SaveStoreResult> Store(const UtfString& container, const SavePackage& package, int kind,
                                         const SaveParams& params) override;
    boost::future<SaveStoreResult> DeleteContainer(const UtfString& container, const SaveParams& params) override;
};

} // namespace Vant
