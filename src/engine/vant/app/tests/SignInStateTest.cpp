#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/vant/app/framework/DefaultSignIn.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SignIn.h"
#include "engine/vant/app/framework/SignInEndedEvent.h"
#include "engine/vant/app/framework/SignInState.h"
#include "engine/vant/gui/GuiScene.h"
#include "engine/vant/gui/definition/GuiDatabase.h"
#include "engine/vant/gui/definition/GuiDef.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/config/Config.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/config/PrivateAttribute.h"
#include "vuz/vant/event/EventBus.h"

namespace SignInStateTest {

using Vant::ControllerId;
using Vant::ControllerType;
using Lines = std::vector<std::string>;

ControllerId Device(ControllerType kind, std::uint64_t number) { return ControllerId{kind, number}; }
const ControllerId kKeyboard = Device(ControllerType::KEYBOARD, 1);
const ControllerId kMouse = Device(ControllerType::MOUSE, 2);
const ControllerId kPadA = Device(ControllerType::PAD, 3);
const ControllerId kPadB = Device(ControllerType::PAD, 4);

std::string Name(const ControllerId& device) {
    if (device == ControllerId::NONE)
        return "none";
    static const char* const kinds[] = {"kb", "pad", "mouse", "touch", "invalid"};
    return kinds[static_cast<int>(device.m_type)] + std::to_string(device.m_id);
}

// A sign-in service whose state and users the test sets; requests are recorded by their devices.
class FakeSignIn final : public Vant::SignIn {
public:
    std::int32_t GetState() const override { return state; }
    void StartSignIn(const Vant::SignInRequest& request) override {
        std::string line;
        for (const ControllerId& device : request.m_devices)
            line += (line.empty() ? "" : ",") + Name(device);
        line += std::string(" as ") + request.m_userName.c_str() + (request.m_automatic ? " auto" : "");
        EXPECT_EQ(request.m_firstValue, 1u);
        EXPECT_EQ(request.m_secondValue, 0x200000u);
        EXPECT_TRUE(request.m_flag);
        requests.push_back(line);
    }
    Vant::Vector<Vant::User> GetUsers() const override { return users; }

    std::int32_t state = kIdle;
    Vant::Vector<Vant::User> users;
    Lines requests;
};

class FakeDevices final : public Vant::InputDevicePort {
public:
    Vant::Vector<ControllerId> GetDevices() const override { return devices; }
    void AddListener(Vant::InputDeviceListener* added) override { listener = added; }
    void RemoveListener(Vant::InputDeviceListener* removed) override {
        if (listener == removed)
            listener = nullptr;
    }

    Vant::Vector<ControllerId> devices;
    Vant::InputDeviceListener* listener = nullptr;
};

Vant::User MakeUser(const char* id, std::initializer_list<ControllerId> devices, std::uint8_t status = 0) {
    Vant::User user;
    user.m_id = id;
    user.m_name = id;
    for (const ControllerId& device : devices)
        user.m_controllers.push_back(device);
    user.m_status = status;
    return user;
}

// The game's part: loads the containers of the user and records what it is given.
class GameSignInState final : public Vant::SignInState {
public:
    GameSignInState(bool automatic, const ControllerId& requested, const Services& services, Lines* log)
        : SignInState("gui/sign_in", 0, automatic, requested, services), m_log(log) {}

    // The calls the bus queued for the state's thread.
    void RunQueuedCalls() { RunPendingCalls(); }

    bool confirm = true;

protected:
    void OnWaitingForInput() override { m_log->push_back("waiting for input"); }
    bool ConfirmUser(const Vant::User& user) override {
        m_log->push_back(std::string("confirm ") + user.m_id.c_str());
        return confirm;
    }
    void OnUserSignedIn(const Vant::User& user) override {
        m_log->push_back(std::string("signed in ") + user.m_id.c_str());
        LoadUserContainers(user);
    }
    void ApplyUserConfig(const Vant::SavePackage& package) override {
        m_log->push_back("apply user_config");
        SignInState::ApplyUserConfig(package);
    }
    void ApplyUserProfile(const Vant::User& user, const Vant::SavePackage&) override {
        m_log->push_back(std::string("apply user_profile of ") + user.m_id.c_str());
    }

private:
    Lines* m_log;
};

class SignInFlow : public testing::Test {
protected:
    SignInFlow() : store(std::make_shared<Vant::Config>()) {
        registry.SetConfig(store);
        services.signIn = &signIn;
        services.input = &devices;
        services.config = store.get();
        services.registry = &registry;
        spy.SetBus(&bus);
        spy.Subscribe<Vant::StartSaveLoadRequest>([this](Vant::StartSaveLoadRequest& request) {
            log.push_back(std::string("load ") + request.m_name.c_str() + " for " +
                          request.m_params.m_user.m_id.c_str());
        });
        spy.Subscribe<Vant::SignInEndedEvent>(
            [this](Vant::SignInEndedEvent& event) { log.push_back(std::string("ended ") + event.m_userId.c_str()); });
    }
    ~SignInFlow() override {
        state.reset();
        spy.UnsubscribeAll();
    }

    GameSignInState& Make(bool automatic, const ControllerId& requested = ControllerId::NONE) {
        // The sign-in screen's definition, as the game's start-up files give it.
        Vant::GuiDatabase::GetInstance().RegisterDefinition(
            Vant::MakeShared<Vant::GuiRootGroupDef>(Vant::GetAllocatorCore(), "gui/sign_in"), false);
        state = std::make_unique<GameSignInState>(automatic, requested, services, &log);
        state->GetEventNode().SetBus(&bus);
        testing::internal::CaptureStdout();
        state->OnEnter();
        testing::internal::GetCapturedStdout();
        return *state;
    }
    // One step of the state's thread after a main-loop tick.
    std::string Step() {
        bus.Update(0.0f);
        testing::internal::CaptureStdout();
        state->RunQueuedCalls();
        state->OnUpdate(1.0f / 120.0f);
        bus.Update(0.0f);
        return testing::internal::GetCapturedStdout();
    }
    void Press(const ControllerId& device) {
        ASSERT_NE(devices.listener, nullptr);
        devices.listener->OnKeyPressed(device, 256);
    }
    void Completed(const char* container, const Vant::User& user, Vant::SaveLoadResult result) {
        Vant::SaveLoadCompletedEvent event{container, boost::make_ready_future(std::move(result)).share(), user};
        bus.Post<Vant::SaveLoadCompletedEvent>(Vant::FrameworkNullBusAddress(), &event, 1);
    }

    Vant::FrameworkEventBus bus;
    Vant::FrameworkEventNode spy;
    std::shared_ptr<Vant::Config> store;
    Vant::ConfigVarRegistry registry;
    FakeSignIn signIn;
    FakeDevices devices;
    Vant::SignInState::Services services;
    std::unique_ptr<GameSignInState> state;
    Lines log;
};

TEST_F(SignInFlow, EnteringBuildsTheSignInScreenAfterTheFirstAttempt) {
    GameSignInState& state = Make(true);
    ASSERT_NE(state.GetGuiScene(), nullptr);
    EXPECT_TRUE(state.GetGuiScene()->HasRootInstance("gui/sign_in"));
    EXPECT_EQ(signIn.requests.size(), 1u) << "the automatic attempt was made on entry";
}

TEST_F(SignInFlow, TheFirstDeviceThatIsNoMouseIsChosenAndSignsInWithItsPairedDevices) {
    struct Case {
        const char* label;
        Vant::Vector<ControllerId> listed;
        ControllerId requested;
        const char* request;
    };
    const Case cases[] = {
        {"no device", {}, ControllerId::NONE, "none as pc_user auto"},
        {"only a mouse", {kMouse}, ControllerId::NONE, "none as pc_user auto"},
        {"keyboard with mouse", {kMouse, kKeyboard, kPadA}, ControllerId::NONE, "kb1,mouse2 as pc_user auto"},
        {"requested pad", {kMouse, kKeyboard, kPadA}, kPadB, "pad4 as pc_user auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        devices.devices = c.listed;
        signIn.requests.clear();
        Make(true, c.requested);
        EXPECT_EQ(signIn.requests, Lines{c.request});
        EXPECT_TRUE(state->IsRequestSent());
    }
}

TEST_F(SignInFlow, APressOnASecondPadWhileBusySendsNothingButMakesItTheDeviceTheUserIsLookedUpBy) {
    devices.devices = {kPadA, kPadB};
    Make(false);
    EXPECT_EQ(log, Lines{"waiting for input"});
    EXPECT_TRUE(signIn.requests.empty());

    Press(kPadA);
    Step();
    EXPECT_EQ(signIn.requests, Lines{"pad3 as pc_user"});
    signIn.state = Vant::SignIn::kBusy;
    Press(kPadB);
    Step();
    EXPECT_EQ(signIn.requests.size(), 1u) << "no second request while the first is busy";
    EXPECT_EQ(state->GetChosenDevice(), kPadB);

    signIn.state = Vant::SignIn::kIdle;
    signIn.users.push_back(MakeUser("first", {kPadA}));
    signIn.users.push_back(MakeUser("second", {kPadB}));
    Step();
    EXPECT_TRUE(state->IsSignedIn());
    EXPECT_EQ(state->GetUser().m_id, "second");

    // Signed in: presses are ignored.
    Press(kPadA);
    Step();
    EXPECT_EQ(signIn.requests.size(), 1u);
}

TEST_F(SignInFlow, AnAttemptThatEndedWithoutAUserIsResetByOnePressAndRetriedByTheNext) {
    devices.devices = {kKeyboard};
    Make(false);
    Press(kKeyboard);
    Step(); // request sent; the service ends it at once, with nobody
    Step();
    EXPECT_FALSE(state->IsSignedIn());
    EXPECT_EQ(signIn.requests.size(), 1u);

    Press(kKeyboard);
    Step();
    EXPECT_EQ(signIn.requests.size(), 1u) << "the first press only ends the attempt";
    EXPECT_FALSE(state->IsRequestSent());
    Press(kKeyboard);
    Step();
    EXPECT_EQ(signIn.requests.size(), 2u);
}

TEST_F(SignInFlow, ContainersApplyInArrivalOrderAndTheEndIsPostedAfterTheLastOfThisUsersLoads) {
    Vant::ConfigVariable<int> difficulty("sign_in_test_difficulty", Vant::kConfigFlagPlayerProfile, 1, &registry);
    devices.devices = {kKeyboard};
    signIn.users.push_back(MakeUser("u1", {kKeyboard}));
    Make(true);
    Step();
    EXPECT_EQ(log, (Lines{"signed in u1", "load user_config for u1", "load user_profile for u1"}));
    EXPECT_EQ(state->GetPendingContainers(), 2);
    log.clear();

    Vant::SavePackage config;
    const std::string text = "set sign_in_test_difficulty 3\n";
    config.GetOrCreateStream("user.cfg")->Write(text.data(), static_cast<std::int64_t>(text.size()));
    Completed("user_profile", MakeUser("u1", {}), Vant::SavePackage());
    Completed("user_config", MakeUser("someone_else", {}), config);
    Completed("user_config", MakeUser("u1", {}), Vant::SaveError(Vant::SaveError::kCorrupted, "bad"));
    Step();
    EXPECT_EQ(log, Lines{"apply user_profile of u1"}) << "another user's load and a failed load change nothing";
    EXPECT_EQ(state->GetPendingContainers(), 1);
    EXPECT_EQ(difficulty.Get(), 1);

    Completed("user_config", MakeUser("u1", {}), config);
    const std::string output = Step();
    EXPECT_EQ(log, (Lines{"apply user_profile of u1", "apply user_config", "ended u1"}));
    EXPECT_EQ(difficulty.Get(), 3);
    EXPECT_NE(output.find("Config variables:"), std::string::npos);
    EXPECT_TRUE(state->IsDone());
    Step();
    EXPECT_EQ(log.size(), 3u) << "posted once";
}

TEST_F(SignInFlow, TheConfigurationLogLeavesOutDebugOnlyAndPrivateSettings) {
    Vant::ConfigVariable<int> debugOnly("zz_debug_only", Vant::kConfigFlagDebug, 1, &registry);
    Vant::ConfigVariable<int> debugAndSaved("zz_debug_saved", Vant::kConfigFlagDebug | Vant::kConfigFlagApplication, 2,
                                            &registry);
    Vant::ConfigVariable<int> application("zz_application", Vant::kConfigFlagApplication, 3, &registry);
    Vant::ConfigVariable<int> hidden("zz_private", Vant::kConfigFlagPlayerProfile, 4, &registry);
    hidden.AddAttribute(std::make_unique<Vant::PrivateAttribute>());
    Vant::ConfigVariable<int> profile("zz_profile", Vant::kConfigFlagPlayerProfile, 5, &registry);

    devices.devices = {kKeyboard};
    signIn.users.push_back(MakeUser("u1", {kKeyboard}));
    Make(true);
    Step();
    Completed("user_config", MakeUser("u1", {}), Vant::SavePackage());
    Completed("user_profile", MakeUser("u1", {}), Vant::SavePackage());
    const std::string output = Step();
    const std::size_t header = output.find("Config variables:");
    ASSERT_NE(header, std::string::npos) << output;
    const std::string listed = output.substr(header);
    // Name order: the registry's.
    const std::size_t application_at = listed.find(" * zz_application : 3");
    const std::size_t saved_at = listed.find(" * zz_debug_saved : 2");
    const std::size_t profile_at = listed.find(" * zz_profile : 5");
    EXPECT_NE(application_at, std::string::npos) << listed;
    EXPECT_LT(application_at, saved_at);
    EXPECT_LT(saved_at, profile_at);
    EXPECT_NE(profile_at, std::string::npos);
    EXPECT_EQ(listed.find("zz_debug_only"), std::string::npos);
    EXPECT_EQ(listed.find("zz_private"), std::string::npos);
}

TEST_F(SignInFlow, AFlaggedUserIsConfirmedAndARefusalEndsTheAttemptSoThatAPressCanRetry) {
    devices.devices = {kKeyboard};
    signIn.users.push_back(MakeUser("u1", {kKeyboard}, 1));
    auto& signInState = Make(true);
    signInState.confirm = false;
    Step();
    EXPECT_EQ(log, Lines{"confirm u1"});
    EXPECT_FALSE(state->IsSignedIn());
    EXPECT_FALSE(state->IsRequestSent());

    signInState.confirm = true;
    Press(kKeyboard);
    Step();
    EXPECT_EQ(signIn.requests.size(), 2u);
}

TEST(DefaultSignIn, SignsInOneLocalUserWithEveryDeviceButTheNullOne) {
    Vant::DefaultSignIn signIn;
    EXPECT_TRUE(signIn.GetUsers().empty());
    Vant::SignInRequest request;
    request.m_devices.push_back(ControllerId::NONE);
    request.m_userName = "pc_user";
    signIn.StartSignIn(request);
    ASSERT_EQ(signIn.GetUsers().size(), 1u);
    EXPECT_TRUE(signIn.GetUsers()[0].m_controllers.empty());
    request.m_devices.push_back(kKeyboard);
    request.m_devices.push_back(kKeyboard);
    signIn.StartSignIn(request);
    const Vant::Vector<Vant::User> users = signIn.GetUsers();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].m_id, "pc_user");
    EXPECT_EQ(users[0].m_name, "pc_user");
    ASSERT_EQ(users[0].m_controllers.size(), 1u);
    EXPECT_EQ(users[0].m_controllers[0], kKeyboard);
    EXPECT_EQ(signIn.GetState(), Vant::SignIn::kIdle);
}

} // namespace SignInStateTest
