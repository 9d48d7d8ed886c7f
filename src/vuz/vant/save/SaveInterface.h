#pragma once

#include <functional>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/SaveError.h"
#include "vuz/vant/save/SaveInfo.h"
#include "vuz/vant/save/SavePackage.h"
#include "vuz/vant/save/SaveParams.h"

namespace boost {
template <typename R> class future;
}

namespace Vant {

// Chooses the streams a load returns by name; an empty filter takes them all.
using SaveStreamFilter = std::function<bool(UtfStringView)>;

// Alternative 1 the error, 2 the value.
using SaveLoadResult = Variant<SaveError, SavePackage>;
using SaveEnumerateResult = Variant<SaveError, Vector<SaveInfo>>;
// Empty on success.
using SaveStoreResult = Optional<SaveError>;

// A place where save containers live. Every operation answers through a future; failures are
// SaveError values, never exceptions. The kind argument is passed along (callers give 2).
class SaveInterface {
public:
    virtual ~SaveInterface();

    // The container's streams that pass the filter. A container that does not exist gives an empty
    // package: on a first start there is nothing to load, and that is no error.
    virtual boost::future<SaveLoadResult> Load(const UtfString& container, int kind, const SaveParams& params,
                                               const SaveStreamFilter& filter) = 0;
    // One entry per container under the params' "path_prefix".
    virtual boost::future<SaveEnumerateResult> Enumerate(const SaveParams& params) = 0;
    // Writes every stream of the package into the container and deletes every name on its removal
    // list; the container's other streams stay. The streams must not change until the future is ready.
    virtual boost::future<SaveStoreResult> Store(const UtfString& container, const SavePackage& package, int kind,
                                                 const SaveParams& params) = 0;
    // Removes the whole container; one that does not exist is no error.
    virtual boost::future<SaveStoreResult> DeleteContainer(const UtfString& container, const SaveParams& params) = 0;

    // Every stream of the container.
    boost::future<SaveLoadResult> Load(const UtfString& container, int kind, const SaveParams& params);
    // The streams of exactly these names (those that exist).
    boost::future<SaveLoadResult> Load(const UtfString& container, int kind, const SaveParams& params,
                                       const Vector<UtfString>& names);

    // The process-wide provider, made on first use: the save folder in the user folder.
    static SaveInterface& GetInstance();
};

} // namespace Vant
