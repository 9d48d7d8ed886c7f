#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/LoadIconRequests.h"
#include "engine/vant/app/framework/PopupManager.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SaveGuiHandler.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/event/EventBus.h"

namespace SaveGuiHandlerTest {

// Records every popup asked for as "open <definition> [<content>] <interactive> #<id>" and every
// close as "close #<id>".
class RecordingPopups final : public Vant::PopupManager {
public:
    Vant::PopupRequest CreatePopup(Vant::UtfStringView definition, Vant::UtfStringView content,
                                   bool interactive) override {
        Vant::PopupRequest request;
        request.m_definition = definition;
        request.m_content = content;
        request.m_interactive = interactive ? 1 : 0;
        request.m_id = m_nextId++;
        request.m_result = Vant::MakeShared<Vant::PopupResult>(Vant::GetAllocatorCore());
        lastResult = request.m_result;
        calls.push_back("open " + std::string(definition.data(), definition.size()) + " [" +
                        std::string(content.data(), content.size()) + "] " + (interactive ? "1" : "0") + " #" +
                        std::to_string(request.m_id));
        return request;
    }
    void ClosePopup(std::int32_t id) override { calls.push_back("close #" + std::to_string(id)); }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    Vant::SharedPtr<Vant::PopupResult> lastResult;

private:
    std::int32_t m_nextId = 0;
};

using Lines = std::vector<std::string>;

// The handler on a bus of its own; a sender posts the save events, a spy records store requests.
class SaveGui : public testing::Test {
protected:
    SaveGui() {
        handler.SetBus(&bus);
        handler.SetPopupManager(&popups);
        handler.Init();
        sender.SetBus(&bus);
        spy.SetBus(&bus);
        spy.Subscribe<Vant::StartSaveStoreRequest>([this](Vant::StartSaveStoreRequest& request) {
            const Vant::SavePackage& package = request.m_package.get();
            storeRequests.push_back(std::string(request.m_name.c_str()) + " for " +
                                    request.m_params.m_user.m_id.c_str() + " streams " +
                                    std::to_string(package.GetStreamCount()) +
                                    (request.m_hasStoreFunction ? " own store" : " default store"));
        });
    }
    ~SaveGui() override {
        Vant::GetFrameworkConfigVariables().disableSave.Set(false);
        spy.UnsubscribeAll();
        handler.UnsubscribeAll();
    }

    template <class E> void Post(E event) { bus.Post<E>(Vant::FrameworkNullBusAddress(), &event, 1); }
    void StoreStarted(const char* name) { Post(Vant::SaveStoreStartedEvent{name}); }
    void StoreCompleted(const char* name, Vant::SaveStoreResult result = Vant::SaveStoreResult()) {
        Post(Vant::SaveStoreCompletedEvent{name, std::move(result)});
    }
    void LoadCompleted(const char* name, Vant::SaveLoadResult result) {
        Vant::User user;
        user.m_id = "u1";
        Post(Vant::SaveLoadCompletedEvent{name, boost::make_ready_future(std::move(result)).share(), user});
    }
    // One main-loop tick: the bus dispatches, then the handler updates.
    void Tick(float dt) {
        bus.Update(dt);
        handler.Update(dt);
    }

    Vant::FrameworkEventBus bus;
    Vant::SaveGuiHandler handler;
    Vant::FrameworkEventNode sender;
    Vant::FrameworkEventNode spy;
    RecordingPopups popups;
    std::vector<std::string> storeRequests;
};

TEST_F(SaveGui, TheSavingPopupStaysAtLeastTwoSecondsOnceOpenAndNeverOpensForAStoreDoneWithinOneDispatch) {
    StoreStarted("campaign");
    StoreCompleted("campaign");
    Tick(0.5f);
    EXPECT_TRUE(popups.Take().empty()) << "started and completed before the update: nothing to show";

    StoreStarted("campaign");
    Tick(0.5f);
    EXPECT_EQ(popups.Take(), Lines{"open gui/ingame_saving [save_progress_popup] 0 #0"});
    StoreCompleted("campaign");
    Tick(0.5f); // 0.5 s open
    Tick(0.5f);
    Tick(0.5f);
    Tick(0.5f); // 2.0 s: not more than the minimum yet
    EXPECT_TRUE(popups.Take().empty());
    Tick(0.1f);
    EXPECT_EQ(popups.Take(), Lines{"close #0"});

    // A store that goes on keeps it open past the minimum.
    StoreStarted("campaign");
    Tick(1.0f);
    for (int i = 0; i < 5; ++i)
        Tick(1.0f);
    EXPECT_EQ(popups.Take(), Lines{"open gui/ingame_saving [save_progress_popup] 0 #1"});
    StoreCompleted("campaign");
    Tick(0.0f);
    EXPECT_EQ(popups.Take(), Lines{"close #1"});
}

TEST_F(SaveGui, TheSavingPopupDefinitionFollowsTheContainer) {
    struct Case {
        const char* container;
        const char* popup;
    };
    const Case cases[] = {
        {"user_config", "open gui/popup/popup_template_no_buttons [gui/popup/saving_pc] 1"},
        {"local.cfg", "open gui/popup/popup_template_no_buttons [gui/popup/saving_pc] 1"},
        {"config", "open gui/ingame_saving [save_progress_popup] 0"},
        {"user_profile", "open gui/ingame_saving [save_progress_popup] 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        StoreStarted(c.container);
        Tick(0.0f);
        const Lines opened = popups.Take();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].substr(0, opened[0].rfind(" #")), c.popup);
        StoreCompleted(c.container);
        Tick(3.0f);
        Tick(0.0f);
        EXPECT_EQ(popups.Take().size(), 1u) << "closed";
    }
}

TEST_F(SaveGui, TheSavingPopupWaitsForTheLoadingPopupToCloseAndKeepsItFromOpening) {
    Post(Vant::ShowLoadIconRequest{});
    Post(Vant::SaveLoadStartedEvent{"user_profile"});
    Tick(0.0f);
    EXPECT_EQ(popups.Take(), Lines{"open gui/loading_popup [] 0 #0"});

    StoreStarted("campaign");
    Post(Vant::HideLoadIconRequest{});
    Tick(0.0f);
    EXPECT_TRUE(popups.Take().empty()) << "a load is still running";
    LoadCompleted("user_profile", Vant::SavePackage());
    Tick(0.0f);
    // Closed in this update; the saving popup opens at the next.
    EXPECT_EQ(popups.Take(), Lines{"close #0"});
    Tick(0.0f);
    EXPECT_EQ(popups.Take(), Lines{"open gui/ingame_saving [save_progress_popup] 0 #1"});

    // While it is open, loads show no popup.
    Post(Vant::ShowLoadIconRequest{});
    Tick(0.0f);
    EXPECT_TRUE(popups.Take().empty());
    StoreCompleted("campaign");
    Tick(2.5f);
    Tick(0.0f);
    EXPECT_EQ(popups.Take(), (Lines{"close #1", "open gui/loading_popup [] 0 #2"}));
}

TEST_F(SaveGui, AHideWithoutAShowDrivesTheLoadingCountBelowZeroAndOpensNothing) {
    Post(Vant::HideLoadIconRequest{});
    Tick(0.0f);
    EXPECT_EQ(handler.GetLoadingCount(), -1);
    Post(Vant::ShowLoadIconRequest{});
    Tick(0.0f);
    EXPECT_TRUE(popups.Take().empty());
    Post(Vant::ShowLoadIconRequest{});
    Tick(0.0f);
    EXPECT_EQ(popups.Take(), Lines{"open gui/loading_popup [] 0 #0"});
}

TEST_F(SaveGui, AStoreErrorShowsThePopupOfItsCodeOneAtATime) {
    struct Case {
        std::int32_t code;
        std::int64_t native;
        const char* popup; // null: nothing shown, nothing logged
        const char* log;
    };
    const Case cases[] = {
        {0, 5, nullptr, nullptr},
        {1, 28, "gui/popup/save_no_space", "[ERROR] Save failed: boom with platform error: 28"},
        {2, -1, "gui/popup/save_corrupted", "[ERROR] Save failed: boom with platform error: -1"},
        {3, 0, "gui/popup/save_invalid_user", "platform error: 0"},
        {4, 2, "gui/popup/save_no_container", "platform error: 2"},
        {5, -4000000000LL, "gui/popup/save_file_op_error", "platform error: -4000000000"},
        {7, 9, "gui/popup/save_file_op_error", "platform error: 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StoreStarted("campaign");
        StoreCompleted("campaign", Vant::SaveError(c.code, "boom", c.native));
        testing::internal::CaptureStdout();
        Tick(0.0f);
        const std::string output = testing::internal::GetCapturedStdout();
        const Lines opened = popups.Take();
        if (!c.popup) {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(output.find("Save failed"), std::string::npos);
            continue;
        }
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].substr(0, opened[0].rfind(" #")),
                  std::string("open gui/popup/popup_template_1button [") + c.popup + "] 1");
        EXPECT_NE(output.find(c.log), std::string::npos) << output;

        // A second error while this one is held: neither shown nor logged.
        StoreStarted("campaign");
        StoreCompleted("campaign", Vant::SaveError(1, "again", 1));
        testing::internal::CaptureStdout();
        Tick(0.0f);
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("again"), std::string::npos);
        EXPECT_TRUE(popups.Take().empty());
        // Answered: the next update lets go of it, so the next error shows again.
        popups.lastResult->m_state = Vant::PopupResult::kAnswered;
        Tick(0.0f);
        EXPECT_FALSE(handler.HasErrorPopup());
    }
}

TEST_F(SaveGui, AFailedLoadResetsTheContainerOnlyWhenItIsCorruptedAndSavesAreOn) {
    struct Case {
        std::int32_t code;
        bool disableSave;
        bool reset;
    };
    const Case cases[] = {
        {Vant::SaveError::kCorrupted, false, true},
        {Vant::SaveError::kCorrupted, true, false},
        {Vant::SaveError::kFileOperation, false, false},
        {Vant::SaveError::kNoContainer, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.disableSave ? " disabled" : ""));
        Vant::GetFrameworkConfigVariables().disableSave.Set(c.disableSave);
        Post(Vant::SaveLoadStartedEvent{"user_config"});
        LoadCompleted("user_config", Vant::SaveError(c.code, "bad", 5));
        testing::internal::CaptureStdout();
        Tick(0.0f);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(storeRequests, c.reset ? Lines{"user_config for u1 streams 0 default store"} : Lines{});
        const Lines opened = popups.Take();
        ASSERT_EQ(opened.size(), 1u) << "the error popup shows in every case";
        EXPECT_NE(opened[0].find(Vant::SaveGuiHandler::GetErrorContent(c.code)), std::string::npos);
        EXPECT_EQ(handler.GetLoadingCount(), 0);
        storeRequests.clear();
        popups.lastResult->m_state = Vant::PopupResult::kAnswered;
        Tick(0.0f);
    }
}

} // namespace SaveGuiHandlerTest
