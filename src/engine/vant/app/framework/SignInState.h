#pragma once

#include <cstdint>
#include <mutex>

#include "engine/vant/app/framework/SimpleGuiState.h"
#include "engine/vant/app/framework/port/InputDevicePort.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/save/ControllerId.h"
#include "vuz/vant/save/User.h"

namespace Vant {

class Config;
class ConfigVarRegistry;
class SavePackage;
class SignIn;
struct SaveLoadCompletedEvent;

// The sign-in screen: binds the player to a platform user and an input device, loads that user's
// "user_config" and "user_profile" containers, applies "user.cfg" to the settings, logs them and
// posts SignInEndedEvent. The game's own sign-in state fills OnUserSignedIn (and may load further
// containers there). Input arrives on the input context's thread and is queued; everything else
// runs on the state's thread.
class SignInState : public SimpleGuiState, public InputDeviceListener {
public:
    // Presses past this many undrained ones are dropped.
    static constexpr std::size_t kInputQueueCapacity = 512;
    // The code passed along with a device the sign-in starts with by itself.
    static constexpr std::uint32_t kAutomaticInputCode = 260;

    // What the state uses of the platform; outlives the state. Without an input context no device
    // is listed and no press arrives; without a store or registry the process's are used.
    struct Services {
        SignIn* signIn = nullptr;
        InputDevicePort* input = nullptr;
        Config* config = nullptr;
        ConfigVarRegistry* registry = nullptr;
    };

    // `unused` is the game's and not read here. A null requested device means none. A missing
    // sign-in service is fatal.
    SignInState(UtfStringView guiDefinition, std::int32_t unused, bool automatic, const ControllerId& requestedDevice,
                const Services& services);
    ~SignInState() override;

    VANT_SELF_AWARE_TYPE(SignInState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    std::int32_t OnLeave() override;

    // Input context's thread: queued for the next update.
    void OnKeyPressed(const ControllerId& device, std::uint32_t code) override;

    const ControllerId& GetChosenDevice() const { return m_chosenDevice; }
    const User& GetUser() const { return m_user; }
    bool IsSignedIn() const { return m_signedIn; }
    bool IsRequestSent() const { return m_requestSent; }
    bool IsDone() const { return m_done; }
    std::int32_t GetPendingContainers() const { return m_pendingContainers; }

protected:
    virtual void OnWaitingForInput() {}
    virtual void OnSignInStarted() {}
    virtual bool CanSignInWith(const ControllerId& device, std::uint32_t code);
    // Asked when the user record's flag is set; false ends the attempt.
    virtual bool ConfirmUser(const User& user);
    // A valid user was found: load the containers (LoadUserContainers).
    virtual void OnUserSignedIn(const User& user) = 0;
    // Reads "user.cfg" of the package into the store and applies the store to the settings.
    virtual void ApplyUserConfig(const SavePackage& package);
    virtual void ApplyUserProfile(const User& user, const SavePackage& package);
    virtual void OnSaveLoadCompleted(SaveLoadCompletedEvent& event);

    // Keeps the user and requests "user_config" and then "user_profile" for them.
    void LoadUserContainers(const User& user);
    // A subclass that requests one more container raises the count for it.
    void AddPendingContainers(std::int32_t count) { m_pendingContainers += count; }

    void StartSignIn();
    void PollSignIn();

private:
    void TryDevice(const ControllerId& device, std::uint32_t code);
    void DispatchQueuedInput();
    void LogConfigVariables();

    Services m_services;
    std::mutex m_inputMutex;
    struct QueuedPress {
        ControllerId device;
        std::uint32_t code;
    };
    Vector<QueuedPress> m_inputQueue;
    bool m_listening = false;

    SignIn* m_signIn;
    ControllerId m_chosenDevice = ControllerId::NONE;
    ControllerId m_requestedDevice = ControllerId::NONE;
    User m_user;
    bool m_signedIn = false;
    bool m_requestSent = false;
    bool m_signInWanted = false;
    bool m_automatic = false;
    bool m_done = false;
    std::int32_t m_pendingContainers = -1;
};

} // namespace Vant
