#include "vuz/vant/save/NullSaveProvider.h"

#include <boost/thread/future.hpp>

namespace Vant {

boost::future<SaveLoadResult> NullSaveProvider::Load(const UtfString&, int, const SaveParams&,
                                                     const SaveStreamFilter&) {
    return boost::make_ready_future(SaveLoadResult(SavePackage()));
}

boost::future<SaveEnumerateResult> NullSaveProvider::Enumerate(const SaveParams&) {
    return boost::make_ready_future(SaveEnumerateResult(Vector<SaveInfo>()));
}

boost::future<SaveStoreResult> NullSaveProvider::Store(const UtfString&, const SavePackage&, int, const SaveParams&) {
    return boost::make_ready_future(SaveStoreResult());
}

boost::future<SaveStoreResult> NullSaveProvider::DeleteContainer(const UtfString&, const SaveParams&) {
    return boost::make_ready_future(SaveStoreResult());
}

} // namespace Vant
