#include "engine/vant/app/framework/SignInState.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SaveOperations.h"
#include "engine/vant/app/framework/SignIn.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/config/PrivateAttribute.h"
#include "vuz/vant/event/EventBus.h"

namespace Vant {
namespace {

constexpr const char* kSignInLocation = "engine/vant/app/framework/SignInState";
constexpr const char* kSignInUserName = "pc_user";

// Keyboards sign in together with the mouse and the other way round.
ControllerType SignInPairedKind(ControllerType kind) {
    if (kind == ControllerType::KEYBOARD)
        return ControllerType::MOUSE;
    if (kind == ControllerType::MOUSE)
        return ControllerType::KEYBOARD;
    return ControllerType::INVALID;
}

} // namespace

SignInState::SignInState(UtfStringView guiDefinition, std::int32_t, bool automatic, const ControllerId& requestedDevice,
                         const Services& services)
    : SimpleGuiState(guiDefinition), m_services(services), m_signIn(services.signIn),
      m_requestedDevice(requestedDevice), m_automatic(automatic) {
    if (!m_signIn)
        Abort("it != m_services.end()", kSignInLocation);
    m_inputQueue.reserve(kInputQueueCapacity);
    if (m_services.input) {
        for (const ControllerId& device : m_services.input->GetDevices()) {
            if (device.m_type != ControllerType::MOUSE) {
                m_chosenDevice = device;
                break;
            }
        }
    }
}

SignInState::~SignInState() {
    if (m_listening && m_services.input)
        m_services.input->RemoveListener(this);
}

std::int32_t SignInState::OnEnter() {
    m_done = false;
    Log("Entering SignInState...", kSignInLocation);
    Subscribe<SaveLoadCompletedEvent>(&SignInState::OnSaveLoadCompleted);
    if (m_services.input) {
        m_services.input->AddListener(this);
        m_listening = true;
    }
    if (m_requestedDevice == ControllerId::NONE) {
        if (m_automatic)
            TryDevice(m_chosenDevice, kAutomaticInputCode);
        else
            OnWaitingForInput();
    } else {
        TryDevice(m_requestedDevice, kAutomaticInputCode);
    }
    SimpleGuiState::OnEnter();
    return 0;
}

void SignInState::OnKeyPressed(const ControllerId& device, std::uint32_t code) {
    std::lock_guard<std::mutex> guard(m_inputMutex);
    if (m_inputQueue.size() < kInputQueueCapacity)
        m_inputQueue.push_back({device, code});
}

void SignInState::DispatchQueuedInput() {
    Vector<QueuedPress> presses;
    {
        std::lock_guard<std::mutex> guard(m_inputMutex);
        presses.swap(m_inputQueue);
        m_inputQueue.reserve(kInputQueueCapacity);
    }
    for (const QueuedPress& press : presses)
        TryDevice(press.device, press.code);
}

bool SignInState::CanSignInWith(const ControllerId&, std::uint32_t) { return true; }

bool SignInState::ConfirmUser(const User&) { return true; }

void SignInState::TryDevice(const ControllerId& device, std::uint32_t code) {
    if (!CanSignInWith(device, code) || m_signedIn)
        return;
    m_signInWanted = true;
    m_chosenDevice = device;
    StartSignIn();
}

void SignInState::StartSignIn() {
    const std::int32_t state = m_signIn->GetState();
    if (m_requestSent && state == SignIn::kIdle) {
        // The last attempt ended without a user; the next press starts another.
        m_requestSent = false;
        m_signInWanted = false;
        return;
    }
    if (state == SignIn::kBusy)
        return;
    SignInRequest request;
    request.m_devices.push_back(m_chosenDevice);
    if (m_services.input) {
        const ControllerType paired = SignInPairedKind(m_chosenDevice.m_type);
        for (const ControllerId& device : m_services.input->GetDevices()) {
            if (device.m_type == paired && device != m_chosenDevice)
                request.m_devices.push_back(device);
        }
    }
    request.m_userName = kSignInUserName;
    request.m_automatic = m_automatic;
    m_signIn->StartSignIn(request);
    m_requestSent = true;
    OnSignInStarted();
}

void SignInState::OnUpdate(float dt) {
    DispatchQueuedInput();
    SimpleGuiState::OnUpdate(dt);
    if (!m_signedIn) {
        PollSignIn();
        return;
    }
    if (m_pendingContainers != 0 || m_done)
        return;
    LogConfigVariables();
    SignInEndedEvent ended{m_user.m_id};
    if (FrameworkEventBus* bus = GetEventNode().GetBus())
        bus->Post<SignInEndedEvent>(FrameworkNullBusAddress(), &ended, 1);
    m_done = true;
}

void SignInState::PollSignIn() {
    if (m_signIn->GetState() == SignIn::kBusy || (!m_automatic && !m_signInWanted))
        return;
    const Vector<User> users = m_signIn->GetUsers();
    User found;
    for (const User& user : users) {
        const bool match = m_automatic ? !user.m_controllers.empty()
                                       : std::find(user.m_controllers.begin(), user.m_controllers.end(),
                                                   m_chosenDevice) != user.m_controllers.end();
        if (match) {
            found = user;
            break;
        }
    }
    if (found.m_id == SignIn::GetEmptyUserId())
        return;
    m_signedIn = true;
    if (found.m_status == 0) {
        OnUserSignedIn(found);
    } else if (!ConfirmUser(found)) {
        // Refused: the attempt ends, and so does the sign-in, or no later press would be heard.
        m_signedIn = false;
        m_requestSent = false;
        m_signInWanted = false;
    }
}

void SignInState::LoadUserContainers(const User& user) {
    m_user = user;
    const SaveParams params(user, 0);
    RequestLoadUserConfig(GetEventNode(), params, MakeShared<boost::promise<SaveLoadResult>>(GetAllocatorCore()));
    RequestLoadUserProfile(GetEventNode(), params, MakeShared<boost::promise<SaveLoadResult>>(GetAllocatorCore()));
    m_pendingContainers = 2;
}

void SignInState::OnSaveLoadCompleted(SaveLoadCompletedEvent& event) {
    if (event.m_user.m_id != m_user.m_id)
        return;
    const SavePackage* package = nullptr;
    try {
        if (event.m_result.valid())
            package = event.m_result.get().GetIf<SavePackage>();
    } catch (const std::exception& failure) {
        Log((UtfString("[ERROR] a load result could not be read: ") + failure.what()).c_str(), kSignInLocation);
    }
    // A failed load keeps the count: the save popups show the error.
    if (!package)
        return;
    if (event.m_name == "user_config")
        ApplyUserConfig(*package);
    else if (event.m_name == "user_profile")
        ApplyUserProfile(event.m_user, *package);
    --m_pendingContainers;
}

void SignInState::ApplyUserConfig(const SavePackage& package) {
    NamedMemoryStream* file = package.FindStream("user.cfg");
    if (!file)
        return;
    // A copy read from its start: the package's stream may be anywhere.
    MemoryStream text(static_cast<const MemoryStream&>(*file));
    text.Seek(0, 0);
    Config& store = m_services.config ? *m_services.config : Config::GetInstance();
    ConfigVarRegistry& registry = m_services.registry ? *m_services.registry : *ConfigVarRegistry::GetInstance();
    store.Load(text);
    registry.ApplyConfig(store);
}

void SignInState::ApplyUserProfile(const User&, const SavePackage&) {}

void SignInState::LogConfigVariables() {
    ConfigVarRegistry& registry = m_services.registry ? *m_services.registry : *ConfigVarRegistry::GetInstance();
    Log("Config variables:", kSignInLocation);
    for (const ConfigVariableBase* variable : registry.GetVariables()) {
        if (variable->GetFlags() == kConfigFlagDebug || variable->FindAttribute<PrivateAttribute>())
            continue;
        Log((" * " + variable->GetName() + " : " + variable->GetValueString()).c_str(), kSignInLocation);
    }
}

std::int32_t SignInState::OnLeave() {
    if (m_listening && m_services.input) {
        m_services.input->RemoveListener(this);
        m_listening = false;
    }
    return SimpleGuiState::OnLeave();
}

} // namespace Vant
