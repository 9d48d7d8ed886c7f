#include "engine/vant/app/framework/SaveOperations.h"

#include <utility>

#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/port/LocalizationPort.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/serialization/BinarySerializer.h"

namespace Vant {
namespace {

constexpr const char* kSaveOperationsLocation = "engine/vant/app/framework/save/SaveRequestProcessor";

boost::shared_future<SavePackage> ReadyPackage(SavePackage package) {
    boost::promise<SavePackage> ready;
    ready.set_value(std::move(package));
    return ready.get_future().share();
}

void FulfilStoreAtOnce(const SaveStorePromise& promise, SaveStoreResult result) {
    if (!promise)
        return;
    try {
        promise->set_value(std::move(result));
    } catch (const boost::future_error&) {
        Log("[WARNING] a save request's promise was already fulfilled", kSaveOperationsLocation);
    }
}

} // namespace

bool IsSaveDisabled() { return GetFrameworkConfigVariables().disableSave.Get(); }

UtfString GetSaveDataName(UtfStringView name) {
    UtfString key("SAVE_DATA_NAME/");
    key.append(name);
    return LocalizationPort::Get().Translate(key, UtfStringView());
}

UtfString GetSaveDataTitle() { return LocalizationPort::Get().Translate("SAVE_DATA_TITLE/title", UtfStringView()); }

void SendSaveLoadRequest(FrameworkEventNode& node, UtfStringView container, const SaveParams& params,
                         SaveLoadPromise promise) {
    FrameworkEventBus* bus = node.GetBus();
    if (!bus)
        return;
    StartSaveLoadRequest request;
    request.m_name = UtfString(container);
    request.m_params = params;
    request.m_promise = std::move(promise);
    bus->Send(std::move(request));
}

void SendSaveStoreRequest(FrameworkEventNode& node, UtfStringView container, boost::shared_future<SavePackage> package,
                          const SaveParams& params, SaveStorePromise promise, SaveStoreFunction storeFunction) {
    FrameworkEventBus* bus = node.GetBus();
    if (!bus)
        return;
    StartSaveStoreRequest request;
    request.m_hasStoreFunction = static_cast<bool>(storeFunction);
    request.m_storeFunction = std::move(storeFunction);
    request.m_name = UtfString(container);
    request.m_package = std::move(package);
    request.m_params = params;
    request.m_promise = std::move(promise);
    bus->Send(std::move(request));
}

void RequestLoadUserConfig(FrameworkEventNode& node, const SaveParams& params, SaveLoadPromise promise) {
    SendSaveLoadRequest(node, "user_config", params, std::move(promise));
}

void RequestLoadUserProfile(FrameworkEventNode& node, const SaveParams& params, SaveLoadPromise promise) {
    SendSaveLoadRequest(node, "user_profile", params, std::move(promise));
}

bool StoreConfigSave(FrameworkEventNode& node, SaveStorePromise promise, const SaveParams& params) {
    SaveParams copy = params;
    if (IsSaveDisabled()) {
        FulfilStoreAtOnce(promise, SaveStoreResult());
        return true;
    }
    SavePackage package;
    if (SavePackage::StreamPtr stream = package.GetOrCreateStream("local.cfg"))
        ConfigVarRegistry::GetInstance()->WriteSettings(*stream, kConfigFlagApplication);
    copy.SetOption(kSaveOptionTitle, GetSaveDataTitle());
    copy.SetOption(kSaveOptionSubtitle, GetSaveDataName("config"));
    SendSaveStoreRequest(node, "config", ReadyPackage(std::move(package)), copy, std::move(promise));
    return true;
}

bool StoreUserProfileSave(FrameworkEventNode& node, void* profile, UtfStringView fileName, const SaveParams& params,
                          SaveStorePromise promise) {
    SaveParams copy = params;
    if (IsSaveDisabled()) {
        FulfilStoreAtOnce(promise, SaveStoreResult());
        return true;
    }
    const Type* type = TypeRegistry::GetInstance()->FindTypeByName("UserGameProfile");
    if (!type || !profile) {
        const UtfString message("the user profile cannot be stored: the type UserGameProfile is not registered");
        Log(message.c_str(), kSaveOperationsLocation);
        FulfilStoreAtOnce(promise, SaveError(SaveError::kFileOperation, message));
        return false;
    }
    SavePackage package;
    SavePackage::StreamPtr stream = package.GetOrCreateStream(fileName);
    bool written = false;
    if (stream) {
        BinarySerializer serializer(*stream, Serializer::kWriting);
        written = serializer.Serialize(*type, profile);
    }
    if (!written) {
        const UtfString message("the user profile cannot be stored: it could not be written");
        Log(message.c_str(), kSaveOperationsLocation);
        FulfilStoreAtOnce(promise, SaveError(SaveError::kFileOperation, message));
        return false;
    }
    copy.SetOption(kSaveOptionTitle, GetSaveDataTitle());
    copy.SetOption(kSaveOptionSubtitle, GetSaveDataName("user_profile"));
    SendSaveStoreRequest(node, "user_profile", ReadyPackage(std::move(package)), copy, std::move(promise));
    return true;
}

} // namespace Vant
