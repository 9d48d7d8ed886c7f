#pragma once

#include <functional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/SharedPtr.h"
#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class DefaultSignIn;
class Framework;
class InitResourcesState;
class InputDevicePort;
class SignInState;
class Vfs;
struct SaveLoadCompletedEvent;
struct SignInEndedEvent;

// The harness's "resources" state: it mounts the data location "data" of the base folder in the
// `load_order` the settings give (through a resource initialisation state it pushes on entry) and
// logs how many files the file system then holds. With a framework it then finishes the engine's
// start (post-initialisation: physics, entity types, resource plugins), signs the local user in
// (a sign-in state it pushes) and waits until the user's "user_config" and "user_profile" are
// loaded and the settings logged. Then it asks the application to quit, without waiting for any
// input, so that a run checks the data and the start alone. A failed load of those containers
// ends the run too, reported, instead of waiting for ever.
class ResourcesHarnessState : public BaseFrameworkState {
public:
    // The file system and the framework outlive the state.
    ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit,
                          Framework* framework = nullptr);
    ~ResourcesHarnessState() override;

    VANT_SELF_AWARE_TYPE(ResourcesHarnessState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;

    // The sign-in state; empty until the data is mounted.
    const SharedPtr<SignInState>& GetSignInState() const { return m_signIn; }

protected:
    // `label` starts the mounted-files line, logged at `location`.
    ResourcesHarnessState(Vfs* vfs, UtfStringView baseFolder, std::function<void()> requestQuit, const char* label,
                          const char* location);

    // Asked on every update; the state quits once the data is mounted and this holds.
    virtual bool IsDoneWaiting() { return true; }

private:
    // Once the data is mounted; true when there is nothing more to wait for.
    bool FinishStart();
    void OnSignInEnded(SignInEndedEvent& event);
    void OnSaveLoadCompleted(SaveLoadCompletedEvent& event);

    Vfs* m_vfs;
    UtfString m_baseFolder;
    std::function<void()> m_requestQuit;
    const char* m_label;
    const char* m_location;
    SharedPtr<InitResourcesState> m_resources;
    bool m_mounted = false;
    bool m_quitRequested = false;
    Framework* m_framework = nullptr;
    // Declared before the sign-in state, which uses them.
    UniquePtr<DefaultSignIn> m_signInService;
    UniquePtr<InputDevicePort> m_keyboard;
    SharedPtr<SignInState> m_signIn;
    bool m_started = false;
    bool m_signInEnded = false;
    bool m_signInFailed = false;
};

} // namespace Vant
