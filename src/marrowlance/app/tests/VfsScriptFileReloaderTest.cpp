#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gameplay/vant/entity/tree/VegetationLifecycleDb.h"
#include "marrowlance/app/MarrowlanceApp.h"
#include "marrowlance/app/StartupStates.h"
#include "marrowlance/app/VfsScriptFileReloader.h"
#include "marrowlance/entity/units/CreatureSpeciesDB.h"
#include "marrowlance/events/MainResourcesInitializedEvent.h"
#include "vuz/vant/application/HeadlessApplication.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/event/EventBus.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsFileInfo.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

namespace VfsScriptFileReloaderTest {

using Marrowlance::VfsScriptFileReloader;

constexpr auto kReloadPatience = std::chrono::seconds(20);

std::string TextOf(Vant::MemoryStream& stream) {
    std::string text(static_cast<std::size_t>(stream.GetSize() - stream.Tell()), '\0');
    stream.Read(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

// A folder mounted at the root of a file system, and what the tables' callbacks received.
class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("VANT_TEST_TMP");
        m_folder = std::string(root ? root : "/tmp") + "/script_reloader_" + std::to_string(::getpid());
        std::system(("rm -rf '" + m_folder + "'").c_str());
        ::mkdir(m_folder.c_str(), 0755);
        ::mkdir((m_folder + "/scripts").c_str(), 0755);
        Write("scripts/a.dat", "first a");
        Write("scripts/b.dat", "first b");
        Write("scripts/c.dat", "first c");
        ASSERT_TRUE(m_vfs
                        .MountSync("", Vant::SharedPtr<Vant::VfsArchive>(
                                           std::make_shared<Vant::VfsNativeArchive>(m_folder.c_str())))
                        .Succeeded());
        // Reload jobs run on the file system's thread: the test waits for what they record.
        m_reloader.SetJobRunner([this](std::function<void()> job) {
            job();
            std::lock_guard lock(m_mutex);
            ++m_jobs;
            m_changed.notify_all();
        });
    }
    void TearDown() override {
        m_reloader.DetachFromVfs();
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(m_folder + "/" + path, std::ios::binary | std::ios::trunc) << text;
    }

    Marrowlance::ScriptTableCallback Recorder(const std::string& name) {
        return [this, name](Vant::MemoryStream& stream) {
            std::lock_guard lock(m_mutex);
            m_calls.push_back(name + ": " + TextOf(stream));
        };
    }

    std::vector<std::string> Calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    // The file system notices files that leave the folder on its next pass.
    bool WaitForRemoval(const char* path) {
        const auto end = std::chrono::steady_clock::now() + kReloadPatience;
        Vant::VfsFileInfo info;
        while (m_vfs.GetFileInfo(path, info)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    bool WaitForJobs(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kReloadPatience, [&] { return m_jobs >= count; });
    }

    std::string m_folder;
    Vant::Vfs m_vfs;
    VfsScriptFileReloader m_reloader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_calls;
    int m_jobs = 0;
};

// Callbacks run while the loader is waited for, in queue order; a file that cannot be read is
// logged with its name, its callback does not run, and the files after it still load.
TEST_F(ScriptFiles, QueuedTablesLoadInOrderWhenWaitedFor) {
    m_reloader.AttachToVfs(m_vfs);
    m_reloader.CreateFileLoader();
    EXPECT_TRUE(m_reloader.LoadFile("scripts/b.dat", Recorder("b"), false));
    EXPECT_TRUE(m_reloader.LoadFile("scripts/missing.dat", Recorder("missing"), true));
    EXPECT_TRUE(m_reloader.LoadFile("scripts/a.dat", Recorder("a"), true));
    EXPECT_TRUE(Calls().empty()) << "nothing runs before the wait";
    testing::internal::CaptureStdout();
    m_reloader.WaitForFileLoader();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b: first b", "a: first a"}));
    EXPECT_NE(log.find("\"scripts/missing.dat\""), std::string::npos) << log;
    m_reloader.DestroyFileLoader();
    EXPECT_EQ(m_reloader.GetFileLoader(), nullptr);

    const struct {
        const char* path;
        bool watched;
    } cases[] = {{"scripts/a.dat", true}, {"scripts/missing.dat", true}, {"scripts/b.dat", false}, {"a.dat", false}};
    for (const auto& c : cases)
        EXPECT_EQ(m_reloader.IsWatched(c.path), c.watched) << c.path;
}

// A changed watched file is read again and handed to its callback on a job; a changed file that is
// not watched starts nothing.
TEST_F(ScriptFiles, ChangedWatchedFilesRunTheirCallbacksAgain) {
    m_reloader.AttachToVfs(m_vfs);
    m_reloader.AttachToVfs(m_vfs); // listens once
    m_reloader.LoadFile("scripts/a.dat", Recorder("a"), true);
    m_reloader.LoadFile("scripts/b.dat", Recorder("b"), false);
    m_reloader.LoadFile("scripts/c.dat", Recorder("c"), true);
    m_reloader.WaitForFileLoader();
    m_reloader.DestroyFileLoader();
    ASSERT_EQ(Calls().size(), 3u);

    Write("scripts/b.dat", "second b, longer");
    Write("scripts/a.dat", "second a, longer");
    ASSERT_TRUE(WaitForJobs(1));
    // The file system may report the two changes together or apart; b never reaches its callback.
    const auto reloaded = [this] {
        std::vector<std::string> calls = Calls();
        return std::vector<std::string>(calls.begin() + 3, calls.end());
    };
    EXPECT_EQ(reloaded(), (std::vector<std::string>{"a: second a, longer"}));

    Write("scripts/c.dat", "second c, longer");
    ASSERT_TRUE(WaitForJobs(2));
    EXPECT_EQ(reloaded(), (std::vector<std::string>{"a: second a, longer", "c: second c, longer"}));

    // Once detached, changes are not heard.
    m_reloader.DetachFromVfs();
    Write("scripts/a.dat", "third a, longer still");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(reloaded().size(), 2u);
}

TEST_F(ScriptFiles, WithoutAFileSystemNothingIsQueued) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(m_reloader.LoadFile("scripts/a.dat", Recorder("a"), true));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("\"scripts/a.dat\""), std::string::npos) << log;
    EXPECT_FALSE(m_reloader.IsWatched("scripts/a.dat"));
    EXPECT_EQ(m_reloader.GetFileLoader(), nullptr);
    m_reloader.WaitForFileLoader();
    EXPECT_TRUE(Calls().empty());
}

std::size_t CountMainResourcesAnnounced(Vant::EventBus<Vant::FrameworkEventBusTraits>& bus) {
    std::size_t count = 0;
    for (const Vant::PendingEvent& pending : bus.GetPending())
        count += pending.typeId == Vant::EventTypeIdOf<Marrowlance::MainResourcesInitializedEvent>();
    return count;
}

// The main resources read the species and vegetation tables before they announce themselves, and
// the reloader keeps watching the species file.
TEST_F(ScriptFiles, MainResourcesReadTheirTablesThenAnnounceThemselves) {
    ::mkdir((m_folder + "/scripts/units").c_str(), 0755);
    ::mkdir((m_folder + "/scripts/blueprint_tables").c_str(), 0755);
    Write("scripts/units/creature_species.kvp", "CreatureSpecies\n{\n\tspecies_name \"reloader_test_species\"\n}\n");
    Write("scripts/blueprint_tables/vegetation_lifecycle.dat", "VegetationChain reloader_test_chain\n{\n}\n");
    const Vant::Vector<Vant::InitResourcesLocation> none;
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::InitMainResourcesState state(&m_vfs, "", none, &m_reloader);
    state.GetEventNode().SetBus(&bus);
    EXPECT_EQ(state.OnLeave(), 0);
    EXPECT_EQ(CountMainResourcesAnnounced(bus), 1u);
    EXPECT_TRUE(Marrowlance::CreatureSpeciesDB::GetInstance().Has("reloader_test_species"));
    EXPECT_NE(Vant::VegetationLifecycleDb::GetInstance().FindChain(Vant::StringHash("reloader_test_chain")), nullptr);
    EXPECT_TRUE(m_reloader.IsWatched("scripts/units/creature_species.kvp"));
    EXPECT_FALSE(m_reloader.IsWatched("scripts/blueprint_tables/vegetation_lifecycle.dat"));
    EXPECT_EQ(m_reloader.GetFileLoader(), nullptr) << "the loader lives only during the leave";

    state.GetEventNode().UnsubscribeAll();

    // Tables whose files cannot be read keep what they held; the start-up goes on.
    ::unlink((m_folder + "/scripts/units/creature_species.kvp").c_str());
    ::unlink((m_folder + "/scripts/blueprint_tables/vegetation_lifecycle.dat").c_str());
    ASSERT_TRUE(WaitForRemoval("scripts/units/creature_species.kvp"));
    Marrowlance::InitMainResourcesState again(&m_vfs, "", none, &m_reloader);
    again.GetEventNode().SetBus(&bus);
    testing::internal::CaptureStdout();
    EXPECT_EQ(again.OnLeave(), 0);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("\"scripts/units/creature_species.kvp\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"scripts/blueprint_tables/vegetation_lifecycle.dat\""), std::string::npos) << log;
    EXPECT_EQ(CountMainResourcesAnnounced(bus), 2u);
    EXPECT_TRUE(Marrowlance::CreatureSpeciesDB::GetInstance().Has("reloader_test_species"));
    EXPECT_NE(Vant::VegetationLifecycleDb::GetInstance().FindChain(Vant::StringHash("reloader_test_chain")), nullptr);
    again.GetEventNode().UnsubscribeAll();
}

// A quit request during the leave skips the tables and the announcement.
TEST_F(ScriptFiles, AQuitRequestSkipsTheTablesAndTheAnnouncement) {
    const Vant::Vector<Vant::InitResourcesLocation> none;
    Vant::EventBus<Vant::FrameworkEventBusTraits> bus;
    Marrowlance::InitMainResourcesState state(&m_vfs, "", none, &m_reloader);
    state.GetEventNode().SetBus(&bus);
    {
        Vant::HeadlessApplication application(Marrowlance::MarrowlanceApp::MakeApplicationInfo(), false);
        application.RequestQuit();
        EXPECT_EQ(state.OnLeave(), 0);
    }
    EXPECT_EQ(CountMainResourcesAnnounced(bus), 0u);
    EXPECT_FALSE(m_reloader.IsWatched("scripts/units/creature_species.kvp"));
    EXPECT_EQ(m_reloader.GetVfs(), nullptr);
    state.GetEventNode().UnsubscribeAll();
}

} // namespace VfsScriptFileReloaderTest
