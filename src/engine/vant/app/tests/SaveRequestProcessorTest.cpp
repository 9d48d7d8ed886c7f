#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/vant/app/framework/FrameworkConfigVariables.h"
#include "engine/vant/app/framework/SaveEvents.h"
#include "engine/vant/app/framework/SaveOperations.h"
#include "engine/vant/app/framework/SaveRequestProcessor.h"
#include "engine/vant/app/tests/AppTestSupport.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/event/EventBus.h"

namespace SaveProcessorTest {

using Vant::SaveLoadResult;
using Vant::SaveStoreResult;

// A save interface whose every answer the test gives, one call at a time.
class ControlledSaves final : public Vant::SaveInterface {
public:
    struct Call {
        std::string operation;
        std::string container;
        Vant::SavePackage package;
        Vant::SaveParams params;
    };

    boost::future<SaveLoadResult> Load(const Vant::UtfString& container, int, const Vant::SaveParams& params,
                                       const Vant::SaveStreamFilter&) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls.push_back({"load", container.c_str(), Vant::SavePackage(), params});
        m_loads.push_back(std::make_shared<boost::promise<SaveLoadResult>>());
        return m_loads.back()->get_future();
    }
    boost::future<Vant::SaveEnumerateResult> Enumerate(const Vant::SaveParams&) override {
        return boost::make_ready_future(Vant::SaveEnumerateResult(Vant::SaveError(4, "none")));
    }
    boost::future<SaveStoreResult> Store(const Vant::UtfString& container, const Vant::SavePackage& package, int,
                                         const Vant::SaveParams& params) override {
        return Record("store", container, package, params);
    }
    boost::future<SaveStoreResult> DeleteContainer(const Vant::UtfString& container,
                                                   const Vant::SaveParams& params) override {
        return Record("delete", container, Vant::SavePackage(), params);
    }

    std::vector<Call> Calls() const {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_calls;
    }
    std::size_t CallCount() const { return Calls().size(); }
    // Answers the index-th store (or delete) call.
    void AnswerStore(std::size_t index, SaveStoreResult result) {
        std::shared_ptr<boost::promise<SaveStoreResult>> promise;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            promise = m_stores.at(index);
        }
        promise->set_value(std::move(result));
    }
    void AnswerLoad(std::size_t index, SaveLoadResult result) {
        std::shared_ptr<boost::promise<SaveLoadResult>> promise;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            promise = m_loads.at(index);
        }
        promise->set_value(std::move(result));
    }

private:
    boost::future<SaveStoreResult> Record(const char* operation, const Vant::UtfString& container,
                                          const Vant::SavePackage& package, const Vant::SaveParams& params) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls.push_back({operation, container.c_str(), package, params});
        m_stores.push_back(std::make_shared<boost::promise<SaveStoreResult>>());
        return m_stores.back()->get_future();
    }

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::vector<std::shared_ptr<boost::promise<SaveStoreResult>>> m_stores;
    std::vector<std::shared_ptr<boost::promise<SaveLoadResult>>> m_loads;
};

Vant::SavePackage PackageWith(const char* file, const char* text) {
    Vant::SavePackage package;
    package.GetOrCreateStream(file)->Write(text, static_cast<std::int64_t>(std::string(text).size()));
    return package;
}

boost::shared_future<Vant::SavePackage> Ready(Vant::SavePackage package) {
    return boost::make_ready_future(std::move(package)).share();
}

std::string StreamText(const Vant::SavePackage& package, const char* file) {
    Vant::NamedMemoryStream* stream = package.FindStream(file);
    if (!stream)
        return "<none>";
    return std::string(reinterpret_cast<const char*>(stream->GetData()), static_cast<std::size_t>(stream->GetSize()));
}

// A processor on a bus of its own, a node that sends requests and one that records what is posted.
class SaveProcessor : public testing::Test {
protected:
    SaveProcessor() {
        processor = std::make_unique<Vant::SaveRequestProcessor>(saves);
        processor->SetBus(&bus);
        processor->Start();
        sender.SetBus(&bus);
        listener.SetBus(&bus);
        listener.Subscribe<Vant::SaveStoreStartedEvent>([this](Vant::SaveStoreStartedEvent& event) {
            log.Add("store started " + std::string(event.m_name.c_str()));
        });
        listener.Subscribe<Vant::SaveLoadStartedEvent>([this](Vant::SaveLoadStartedEvent& event) {
            log.Add("load started " + std::string(event.m_name.c_str()));
        });
        listener.Subscribe<Vant::SaveStoreCompletedEvent>([this](Vant::SaveStoreCompletedEvent& event) {
            log.Add("store completed " + std::string(event.m_name.c_str()) +
                    (event.m_result ? " error " + std::to_string(event.m_result->m_code) : " ok"));
        });
        listener.Subscribe<Vant::SaveLoadCompletedEvent>([this](Vant::SaveLoadCompletedEvent& event) {
            const SaveLoadResult& result = event.m_result.get();
            log.Add("load completed " + std::string(event.m_name.c_str()) + " for " + event.m_user.m_id.c_str() +
                    (result.Is<Vant::SavePackage>() ? " package" : " error"));
        });
    }
    ~SaveProcessor() override {
        listener.UnsubscribeAll();
        sender.UnsubscribeAll();
        processor.reset();
    }

    Vant::SaveStorePromise Store(const char* container, Vant::SavePackage package) {
        auto promise = Vant::MakeShared<boost::promise<SaveStoreResult>>(Vant::GetAllocatorCore());
        Vant::SendSaveStoreRequest(sender, container, Ready(std::move(package)), Vant::SaveParams(), promise);
        return promise;
    }

    // Dispatches what was posted until `count` lines are logged.
    bool PumpUntil(std::size_t count) {
        return AppTest::WaitUntil([&] {
            bus.Update(0.0f);
            return log.Lines().size() >= count;
        });
    }

    ControlledSaves saves;
    Vant::FrameworkEventBus bus;
    Vant::FrameworkEventNode sender;
    Vant::FrameworkEventNode listener;
    AppTest::EventLog log;
    std::unique_ptr<Vant::SaveRequestProcessor> processor;
};

TEST_F(SaveProcessor, RequestsRunOneAtATimeInArrivalOrderWhileBothAreAnnouncedAtOnce) {
    auto first = Store("alpha", PackageWith("a.bin", "1"));
    auto second = Store("beta", PackageWith("b.bin", "2"));
    boost::future<SaveStoreResult> firstResult = first->get_future();
    boost::future<SaveStoreResult> secondResult = second->get_future();

    // Both started events are dispatched by the next bus update, before any store completed.
    bus.Update(0.0f);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"store started alpha", "store started beta"}));
    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(saves.CallCount(), 1u) << "the second store began before the first one's result";
    EXPECT_EQ(processor->GetPendingCount(), 2u);

    saves.AnswerStore(0, SaveStoreResult());
    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 2; }));
    saves.AnswerStore(1, Vant::SaveError(Vant::SaveError::kNoSpace, "disk full", 28));

    ASSERT_TRUE(PumpUntil(4));
    EXPECT_EQ(log.Lines()[2], "store completed alpha ok");
    EXPECT_EQ(log.Lines()[3], "store completed beta error 1");
    const auto calls = saves.Calls();
    EXPECT_EQ(calls[0].container, "alpha");
    EXPECT_EQ(StreamText(calls[0].package, "a.bin"), "1");
    EXPECT_EQ(calls[1].container, "beta");
    EXPECT_FALSE(firstResult.get());
    const SaveStoreResult failed = secondResult.get();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->m_message, "disk full");
    EXPECT_EQ(failed->m_nativeCode, 28);
}

TEST_F(SaveProcessor, APackageWithNothingToWriteOrRemoveStoresTheContainerWithoutPackage) {
    Vant::SavePackage removing;
    removing.RemoveStream("old.bin");
    struct Case {
        const char* container;
        Vant::SavePackage package;
        const char* operation;
    };
    // Removing alone is still a store: the container's other files must stay.
    const Case cases[] = {{"empty", Vant::SavePackage(), "delete"},
                          {"full", PackageWith("a.bin", "x"), "store"},
                          {"removing", removing, "store"}};
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        auto promise = Store(c.container, c.package);
        ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == index + 1; }));
        EXPECT_EQ(saves.Calls()[index].operation, c.operation);
        EXPECT_EQ(saves.Calls()[index].container, c.container);
        saves.AnswerStore(index, SaveStoreResult());
        EXPECT_FALSE(promise->get_future().get());
        ++index;
    }
}

TEST_F(SaveProcessor, ALoadReachesThePromiseAndTheCompletedEventWithTheUser) {
    auto promise = Vant::MakeShared<boost::promise<SaveLoadResult>>(Vant::GetAllocatorCore());
    boost::future<SaveLoadResult> result = promise->get_future();
    Vant::SaveParams params(Vant::User("user-7", Vant::ControllerId::NONE, "Seven", nullptr), 0);
    Vant::RequestLoadUserProfile(sender, params, promise);

    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 1; }));
    EXPECT_EQ(saves.Calls()[0].operation, "load");
    EXPECT_EQ(saves.Calls()[0].container, "user_profile");
    saves.AnswerLoad(0, PackageWith("profile.bin", "p"));

    ASSERT_TRUE(PumpUntil(2));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"load started user_profile",
                                                     "load completed user_profile for user-7 package"}));
    const SaveLoadResult loaded = result.get();
    ASSERT_TRUE(loaded.Is<Vant::SavePackage>());
    EXPECT_EQ(StreamText(*loaded.GetIf<Vant::SavePackage>(), "profile.bin"), "p");
}

TEST_F(SaveProcessor, APackageThatNeverCameIsAFailedStoreAndTheNextRequestStillRuns) {
    auto promise = Vant::MakeShared<boost::promise<SaveStoreResult>>(Vant::GetAllocatorCore());
    boost::future<SaveStoreResult> result = promise->get_future();
    boost::shared_future<Vant::SavePackage> abandoned;
    {
        boost::promise<Vant::SavePackage> preparing;
        abandoned = preparing.get_future().share();
    }
    Vant::SendSaveStoreRequest(sender, "broken", abandoned, Vant::SaveParams(), promise);
    auto next = Store("next", PackageWith("n.bin", "n"));

    const SaveStoreResult failed = result.get();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->m_code, Vant::SaveError::kFileOperation);
    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 1; }));
    EXPECT_EQ(saves.Calls()[0].container, "next");
    saves.AnswerStore(0, SaveStoreResult());
    EXPECT_FALSE(next->get_future().get());
}

TEST_F(SaveProcessor, ARequestsOwnStoreFunctionReplacesTheDefault) {
    std::string seen;
    auto promise = Vant::MakeShared<boost::promise<SaveStoreResult>>(Vant::GetAllocatorCore());
    Vant::SendSaveStoreRequest(
        sender, "custom", Ready(PackageWith("c.bin", "c")), Vant::SaveParams(), promise,
        [&seen](const Vant::UtfString& name, const Vant::SavePackage& package, const Vant::SaveParams&) {
            seen = std::string(name.c_str()) + ":" + StreamText(package, "c.bin");
            return boost::make_ready_future(SaveStoreResult(Vant::SaveError(Vant::SaveError::kCorrupted, "own")));
        });
    const SaveStoreResult result = promise->get_future().get();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->m_message, "own");
    EXPECT_EQ(seen, "custom:c");
    EXPECT_EQ(saves.CallCount(), 0u);
}

TEST_F(SaveProcessor, RequestsStillQueuedWhenItGoesAreNeverPerformed) {
    auto first = Store("first", PackageWith("a.bin", "1"));
    auto second = Store("second", PackageWith("b.bin", "2"));
    boost::future<SaveStoreResult> secondResult = second->get_future();
    // As a requester does: only the future is kept.
    second.reset();
    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 1; }));
    std::thread answer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        saves.AnswerStore(0, SaveStoreResult());
    });
    processor.reset();
    answer.join();
    EXPECT_EQ(saves.CallCount(), 1u);
    EXPECT_THROW(secondResult.get(), boost::broken_promise);
}

// The process-wide settings: one application setting changed from its default, and a bindings
// writer standing in for the console's.
class StoreConfig : public SaveProcessor {
protected:
    StoreConfig() {
        setting.Set(2.5f);
        Vant::SetConfigBindingsWriter([](Vant::UtfString& text) { text += "bind f9 \"quicksave\"\n"; });
    }
    ~StoreConfig() override {
        Vant::SetConfigBindingsWriter(nullptr);
        Vant::GetFrameworkConfigVariables().disableSave.Set(false);
    }

    Vant::ConfigVariable<float> setting{"save_test_application_setting", Vant::kConfigFlagApplication, 1.0f};
    Vant::ConfigVariable<float> debugSetting{"save_test_debug_setting", Vant::kConfigFlagDebug, 1.0f};
};

TEST_F(StoreConfig, WritesTheApplicationSettingsAndBindingsAsLocalCfgOfConfig) {
    debugSetting.Set(3.0f);
    auto promise = Vant::MakeShared<boost::promise<SaveStoreResult>>(Vant::GetAllocatorCore());
    Vant::SaveParams params(Vant::User("u1", Vant::ControllerId::NONE, "One", nullptr), 5);
    EXPECT_TRUE(Vant::StoreConfigSave(sender, promise, params));

    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 1; }));
    const ControlledSaves::Call call = saves.Calls()[0];
    EXPECT_EQ(call.operation, "store");
    EXPECT_EQ(call.container, "config");
    EXPECT_EQ(call.package.GetStreamCount(), 1u);
    const std::string text = StreamText(call.package, "local.cfg");
    EXPECT_NE(text.find("set save_test_application_setting \"2.5\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("save_test_debug_setting"), std::string::npos) << text;
    EXPECT_NE(text.find("bind f9 \"quicksave\"\n"), std::string::npos) << text;
    EXPECT_LT(text.find("set save_test_application_setting"), text.find("bind f9"));
    EXPECT_EQ(call.params.GetOption("title"), "SAVE_DATA_TITLE/title");
    EXPECT_EQ(call.params.GetOption("subtitle"), "SAVE_DATA_NAME/config");
    EXPECT_EQ(call.params.m_user.m_id, "u1");
    EXPECT_EQ(call.params.m_value, 5);
    // The caller's params are not changed.
    EXPECT_EQ(params.GetOption("title"), "");
    saves.AnswerStore(0, SaveStoreResult());
    EXPECT_FALSE(promise->get_future().get());
}

TEST_F(StoreConfig, DisableSaveReportsSuccessAtOnceAndStoresNothing) {
    Vant::GetFrameworkConfigVariables().disableSave.Set(true);
    ASSERT_TRUE(Vant::IsSaveDisabled());
    auto promise = Vant::MakeShared<boost::promise<SaveStoreResult>>(Vant::GetAllocatorCore());
    boost::future<SaveStoreResult> result = promise->get_future();
    EXPECT_TRUE(Vant::StoreConfigSave(sender, promise, Vant::SaveParams()));
    ASSERT_TRUE(result.is_ready());
    EXPECT_FALSE(result.get());
    // Direct store requests are still performed.
    auto direct = Store("direct", PackageWith("d.bin", "d"));
    ASSERT_TRUE(AppTest::WaitUntil([&] { return saves.CallCount() == 1; }));
    EXPECT_EQ(saves.Calls()[0].container, "direct");
    saves.AnswerStore(0, SaveStoreResult());
    bus.Update(0.0f);
    EXPECT_EQ(log.Lines()[0], "store started direct");
}

TEST_F(SaveProcessor, AProfileWhoseTypeIsNotRegisteredIsReportedThroughThePromiseAndNotStored) {
    int profile = 0;
    auto promise = Vant::MakeShared<boost::promise<SaveStoreResult>>(Vant::GetAllocatorCore());
    boost::future<SaveStoreResult> result = promise->get_future();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Vant::StoreUserProfileSave(sender, &profile, "profile.bin", Vant::SaveParams(), promise));
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(result.is_ready());
    const SaveStoreResult failed = result.get();
    ASSERT_TRUE(failed);
    EXPECT_NE(std::string(failed->m_message.c_str()).find("UserGameProfile"), std::string::npos);
    EXPECT_NE(output.find("the user profile cannot be stored"), std::string::npos) << output;
    bus.Update(0.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(saves.CallCount(), 0u);
}

TEST(SaveDataTexts, AreTheLocalisedTextsOfTheirKeys) {
    EXPECT_EQ(Vant::GetSaveDataName("config"), "SAVE_DATA_NAME/config");
    EXPECT_EQ(Vant::GetSaveDataTitle(), "SAVE_DATA_TITLE/title");
}

} // namespace SaveProcessorTest
