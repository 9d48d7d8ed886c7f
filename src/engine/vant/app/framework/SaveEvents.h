#pragma once

#include <functional>

#include <boost/thread/future.hpp>

#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/event/EventCatalogue.h"
#include "vuz/vant/save/SaveInterface.h"

namespace Vant {

// What the requester of a store or a load keeps the future of. Held by a shared pointer so that the
// request events copy as every framework event does.
using SaveStorePromise = SharedPtr<boost::promise<SaveStoreResult>>;
using SaveLoadPromise = SharedPtr<boost::promise<SaveLoadResult>>;
// A store request's own way of storing (container, package, params).
using SaveStoreFunction =
    std::function<boost::future<SaveStoreResult>(const UtfString&, const SavePackage&, const SaveParams&)>;

// Asks the save request processor to store a package into a container; the package may still be in
// preparation. Without a function of its own the processor's default store runs.
struct StartSaveStoreRequest {
    bool m_hasStoreFunction = false;
    SaveStoreFunction m_storeFunction;
    UtfString m_name;
    boost::shared_future<SavePackage> m_package;
    SaveParams m_params;
    SaveStorePromise m_promise;
};

// Asks the save request processor to load a container.
struct StartSaveLoadRequest {
    UtfString m_name;
    SaveParams m_params;
    SaveLoadPromise m_promise;
};

struct SaveStoreStartedEvent {
    UtfString m_name;
};

struct SaveLoadStartedEvent {
    UtfString m_name;
};

struct SaveStoreCompletedEvent {
    UtfString m_name;
    SaveStoreResult m_result;
};

// With the user the load was made for, so that receivers can tell whose container it was.
struct SaveLoadCompletedEvent {
    UtfString m_name;
    boost::shared_future<SaveLoadResult> m_result;
    User m_user;
};

} // namespace Vant

VANT_DECLARE_EVENT_GENERATED_ID(Vant::StartSaveStoreRequest, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Vant::StartSaveLoadRequest, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Vant::SaveStoreStartedEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Vant::SaveLoadStartedEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Vant::SaveStoreCompletedEvent, Vant::EventQueueBuses::Framework);
VANT_DECLARE_EVENT_GENERATED_ID(Vant::SaveLoadCompletedEvent, Vant::EventQueueBuses::Framework);
