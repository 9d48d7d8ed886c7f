#include "engine/vant/app/harness/ResourcesHarnessState.h"

#include "engine/vant/app/framework/DefaultSignIn.h"
#include "engine/vant/app/framework/Framework.h"
#include "engine/vant/app/framework/FrameworkEnvironment.h"
#include "engine/vant/app/framework/InitResourcesState.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SignIn.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "engine/vant/app/framework/port/InputDevicePort.h"
#include "engine/vant/app/harness/HarnessSignInState.h"
#include "engine/vant/app/msm/AppMsm.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/vfs/Vfs.h"

namespace Vant {
namespace {

constexpr const char* kResourcesHarnessLocation = "engine/vant/app/harness/ResourcesHarnessState";

// The headless machine's one device: a keyboard that is never pressed.
class ResourcesHarnessKeyboard final : public InputDevicePort {
public:
    Vector<ControllerId> GetDevices() const override {
        Vector<ControllerId> devices;
        devices.push_back(ControllerId{ControllerType::KEYBOARD, 0});
        return devices;
    }
    void AddListener(InputDeviceListener*) override {}
    void RemoveListener(InputDeviceListener*) override {}
};

} // namespace

ResourcesHarnessState::ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit,
                                             Framework* framework)
    : ResourcesHarnessState(vfs, baseFolder, std::move(requestQuit), "Resources", kResourcesHarnessLocation) {
    m_framework = framework;
}

ResourcesHarnessState::ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit,
                                             const char* label, const char* location)
    : m_vfs(vfs), m_baseFolder(baseFolder), m_requestQuit(std::move(requestQuit)), m_label(label),
      m_location(location) {}

ResourcesHarnessState::~ResourcesHarnessState() = default;

std::int32_t ResourcesHarnessState::OnEnter() {
    if (m_framework) {
        Subscribe<SignInEndedEvent>(&ResourcesHarnessState::OnSignInEnded);
        Subscribe<SaveLoadCompletedEvent>(&ResourcesHarnessState::OnSaveLoadCompleted);
    }
    Vector<InitResourcesLocation> locations;
    locations.push_back({UtfString("data"), UtfString(), 0});
    m_resources = MakeShared<InitResourcesState>(GetAllocatorCore(), m_vfs, m_baseFolder, locations);
    if (AppMsm* msm = GetMsm())
        msm->Push(m_resources);
    return 0;
}

void ResourcesHarnessState::OnUpdate(float) {
    const bool doneWaiting = IsDoneWaiting();
    // Left by itself: its leave has run once it is no longer active.
    if (!m_mounted && m_resources && m_resources->GetRunState() == kLeaving && !m_resources->IsActive()) {
        m_mounted = true;
        Vector<UtfString> files;
        if (m_vfs)
            m_vfs->ListAllFiles(files);
        const UtfString line = UtfString::Format("%s: mounted files: %u", m_label, static_cast<unsigned>(files.size()));
        Log(line.c_str(), m_location);
    }
    if (m_mounted && doneWaiting && FinishStart() && !m_quitRequested) {
        m_quitRequested = true;
        if (m_requestQuit)
            m_requestQuit();
    }
}

bool ResourcesHarnessState::FinishStart() {
    if (!m_framework)
        return true;
    if (!m_started) {
        m_started = true;
        m_framework->PostInit();
        m_signInService = MakeUnique<DefaultSignIn>(GetAllocatorCore());
        m_keyboard = MakeUnique<ResourcesHarnessKeyboard>(GetAllocatorCore());
        SignInState::Services services;
        services.signIn = m_signInService.get();
        services.input = m_keyboard.get();
        services.config = &m_framework->GetEnvironment().GetConfigStore();
        services.registry = &m_framework->GetEnvironment().GetConfigRegistry();
        m_signIn = MakeShared<HarnessSignInState>(GetAllocatorCore(), services);
        if (AppMsm* msm = GetMsm())
            msm->Push(m_signIn);
    }
    return m_signInEnded || m_signInFailed;
}

void ResourcesHarnessState::OnSignInEnded(SignInEndedEvent& event) {
    Log((UtfString(m_label) + ": signed in as " + event.m_userId).c_str(), m_location);
    m_signInEnded = true;
}

void ResourcesHarnessState::OnSaveLoadCompleted(SaveLoadCompletedEvent& event) {
    if (event.m_name != "user_config" && event.m_name != "user_profile")
        return;
    bool failed = true;
    try {
        failed = !event.m_result.valid() || event.m_result.get().Is<SaveError>();
    } catch (...) {
    }
    if (!failed)
        return;
    // The sign-in waits for both containers; a failed one would keep the run going for ever.
    Log(("[ERROR] " + UtfString(m_label) + ": loading `" + event.m_name + "` failed; the sign-in cannot end").c_str(),
        m_location);
    m_signInFailed = true;
}

} // namespace Vant
