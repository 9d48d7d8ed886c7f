#pragma once

#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/msm/FrameworkEventBusFwd.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

// The framework's save operations: each builds a request for the save request processor and sends
// it directly on the bus of the given node, so the request is queued on the caller's thread. The
// node must be bound to the framework bus (an application state's node as a rule); without a bus
// nothing is sent and the promise is left alone.

// The setting "disable_save": the store operations below then store nothing and report success.
bool IsSaveDisabled();

// The localised texts of "SAVE_DATA_NAME/<name>" and "SAVE_DATA_TITLE/title".
UtfString GetSaveDataName(UtfStringView name);
UtfString GetSaveDataTitle();

void SendSaveLoadRequest(FrameworkEventNode& node, UtfStringView container, const SaveParams& params,
                         SaveLoadPromise promise);
// No store function: the processor's default store.
void SendSaveStoreRequest(FrameworkEventNode& node, UtfStringView container, boost::shared_future<SavePackage> package,
                          const SaveParams& params, SaveStorePromise promise,
                          SaveStoreFunction storeFunction = SaveStoreFunction());

void RequestLoadUserConfig(FrameworkEventNode& node, const SaveParams& params, SaveLoadPromise promise);
void RequestLoadUserProfile(FrameworkEventNode& node, const SaveParams& params, SaveLoadPromise promise);

// The application settings (flag 2) and the key bindings as "local.cfg" into the container
// "config", titled for the save dialog. Returns true.
bool StoreConfigSave(FrameworkEventNode& node, SaveStorePromise promise, const SaveParams& params);
// The profile object, written by the binary serializer as the reflected type "UserGameProfile",
// as the file `fileName` into the container "user_profile". False, with the promise given the
// error, when that type is not registered or the object cannot be written.
bool StoreUserProfileSave(FrameworkEventNode& node, void* profile, UtfStringView fileName, const SaveParams& params,
                          SaveStorePromise promise);

} // namespace Vant
