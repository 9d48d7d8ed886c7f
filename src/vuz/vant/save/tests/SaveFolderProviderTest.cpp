#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <boost/thread/future.hpp>

#include "vuz/vant/base/UserFolder.h"
#include "vuz/vant/save/NullSaveProvider.h"
#include "vuz/vant/save/SaveFolderProvider.h"
#include "vuz/vant/save/tests/SaveTestSupport.h"

namespace {

using SaveTest::Contents;

class SaveFolderTest : public ::testing::Test {
protected:
    std::string m_root = SaveTest::MakeFolder();
    Vant::SaveFolderProvider m_provider{m_root.c_str()};

    std::string PathOf(const std::string& relative) const { return m_root + "/" + relative; }

    std::vector<std::string> Enumerate(const Vant::SaveParams& params) {
        Vant::SaveEnumerateResult result = m_provider.Enumerate(params).get();
        std::vector<std::string> names;
        if (const Vant::SaveError* error = result.GetIf<Vant::SaveError>()) {
            ADD_FAILURE() << SaveTest::Describe(*error);
            return names;
        }
        for (const Vant::SaveInfo& info : *result.GetIf<Vant::Vector<Vant::SaveInfo>>())
            names.emplace_back(info.m_name.c_str());
        return names;
    }

    bool RootIsEmpty() {
        Vant::Vector<Vant::SaveFileSystem::DirectoryEntry> entries;
        Vant::SaveFileSystemPosix::GetInstance().List(m_root.c_str(), entries);
        return entries.empty();
    }
};

TEST_F(SaveFolderTest, StoresMergeIntoTheContainerAndLoadBack) {
    const Contents first = {{"a.state", SaveTest::Pattern(3000, 1)}, {"a.info", "info"}, {"empty", ""}};
    SaveTest::StoreOrFail(m_provider, "campaign@1", SaveTest::MakePackage(first));
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "campaign@1"), first);

    // Streams of the package are replaced, the removal list deleted, the rest kept.
    const std::string newState = SaveTest::Pattern(1200, 2);
    SaveTest::StoreOrFail(m_provider, "campaign@1",
                          SaveTest::MakePackage({{"a.state", newState}, {"b.save", "map"}}, {"a.info", "not.there"}));
    const Contents second = {{"a.state", newState}, {"b.save", "map"}, {"empty", ""}};
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "campaign@1"), second);

    // The layout others rely on: streams as plain files, the previous version in the backup folder.
    EXPECT_EQ(ReadWholeFile(PathOf("campaign@1/a.state")), newState);
    EXPECT_EQ(ReadWholeFile(PathOf("campaign@1.backup/a.state")), first.at("a.state"));
    EXPECT_FALSE(SaveTest::Exists(PathOf("campaign@1/a.info")));
    EXPECT_FALSE(SaveTest::Exists(PathOf("campaign@1/a.state.tmp")));

    // Filters choose by name; a list takes exact names.
    Vant::SaveLoadResult filtered =
        m_provider
            .Load("campaign@1", 2, Vant::SaveParams(),
                  [](Vant::UtfStringView name) {
                      return std::string(name.data(), name.size()).find(".sa") != std::string::npos;
                  })
            .get();
    ASSERT_TRUE(filtered.GetIf<Vant::SavePackage>());
    EXPECT_EQ(SaveTest::ToContents(*filtered.GetIf<Vant::SavePackage>()), (Contents{{"b.save", "map"}}));
    Vant::Vector<Vant::UtfString> names;
    names.emplace_back("empty");
    names.emplace_back("a.stat");
    Vant::SaveLoadResult listed = m_provider.Load("campaign@1", 2, Vant::SaveParams(), names).get();
    ASSERT_TRUE(listed.GetIf<Vant::SavePackage>());
    EXPECT_EQ(SaveTest::ToContents(*listed.GetIf<Vant::SavePackage>()), (Contents{{"empty", ""}}));
}

TEST_F(SaveFolderTest, NothingSavedYetLoadsEmptyAndListsNothing) {
    for (const char* prefix : {"", "campaigns", "deep/er/prefix"}) {
        const Vant::SaveParams params = SaveTest::Prefixed(prefix);
        Vant::SaveLoadResult result = m_provider.Load("user_profile", 2, params).get();
        ASSERT_EQ(result.GetIndex(), 2) << "a missing container is an empty package, not an error: " << prefix;
        EXPECT_EQ(result.GetIf<Vant::SavePackage>()->GetStreamCount(), 0u);
        EXPECT_TRUE(Enumerate(params).empty());
        EXPECT_FALSE(m_provider.DeleteContainer("user_profile", params).get());
    }
    // A store that wrote nothing yet (cut before its first file) leaves no container behind.
    ASSERT_EQ(0, Vant::SaveFileSystemPosix::GetInstance().MakeDirectory(PathOf("config").c_str()));
    SaveTest::WriteFile(PathOf("config/local.cfg.tmp"), "half");
    EXPECT_TRUE(SaveTest::LoadContents(m_provider, "config").empty());
    EXPECT_TRUE(Enumerate(Vant::SaveParams()).empty());
}

TEST_F(SaveFolderTest, EnumerationListsTheContainersUnderThePrefix) {
    const Vant::SaveParams campaigns = SaveTest::Prefixed("campaigns");
    for (const char* name : {"campaign@2", "campaign@1", "other@3"})
        SaveTest::StoreOrFail(m_provider, name, SaveTest::MakePackage({{"s.info", name}}), campaigns);
    SaveTest::StoreOrFail(m_provider, "campaign@1", SaveTest::MakePackage({{"s.info", "again"}}), campaigns);
    SaveTest::StoreOrFail(m_provider, "config", SaveTest::MakePackage({{"local.cfg", "set a 1"}}));

    EXPECT_EQ(Enumerate(campaigns), (std::vector<std::string>{"campaign@1", "campaign@2", "other@3"}))
        << "sorted by name; backup folders are not containers";
    EXPECT_EQ(Enumerate(Vant::SaveParams()), std::vector<std::string>{"config"})
        << "the folder of a longer prefix is not a container";
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "campaign@1", campaigns), (Contents{{"s.info", "again"}}));
    EXPECT_TRUE(SaveTest::LoadContents(m_provider, "campaign@1").empty()) << "prefixes keep containers apart";
}

TEST_F(SaveFolderTest, DeletionRemovesTheContainerAndItsBackup) {
    const Vant::SaveParams campaigns = SaveTest::Prefixed("campaigns");
    SaveTest::StoreOrFail(m_provider, "campaign@1", SaveTest::MakePackage({{"a.state", "1"}}), campaigns);
    SaveTest::StoreOrFail(m_provider, "campaign@1", SaveTest::MakePackage({{"a.state", "2"}}), campaigns);
    SaveTest::StoreOrFail(m_provider, "campaign@2", SaveTest::MakePackage({{"a.state", "3"}}), campaigns);

    // Deleting through the wrong prefix must not take a whole prefix folder with it.
    Vant::SaveStoreResult refused = m_provider.DeleteContainer("campaigns", Vant::SaveParams()).get();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->m_code, Vant::SaveError::kNoContainer);
    EXPECT_EQ(Enumerate(campaigns).size(), 2u);

    EXPECT_FALSE(m_provider.DeleteContainer("campaign@1", campaigns).get());
    EXPECT_FALSE(SaveTest::Exists(PathOf("campaigns/campaign@1/a.state")));
    EXPECT_FALSE(SaveTest::Exists(PathOf("campaigns/campaign@1.backup/a.state")));
    EXPECT_TRUE(SaveTest::LoadContents(m_provider, "campaign@1", campaigns).empty());
    EXPECT_EQ(Enumerate(campaigns), std::vector<std::string>{"campaign@2"});

    // A new container of the old name starts without the old backup.
    SaveTest::StoreOrFail(m_provider, "campaign@1", SaveTest::MakePackage({{"a.state", "4"}}), campaigns);
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "campaign@1", campaigns), (Contents{{"a.state", "4"}}));
    EXPECT_FALSE(SaveTest::Exists(PathOf("campaigns/campaign@1.backup/a.state")));
}

TEST_F(SaveFolderTest, NamesThatLeaveTheirFolderAreRefused) {
    const std::string nul("a\0b", 3);
    const std::vector<std::string> containers = {"", ".", "..", "../x", "a/b", "a\\b", nul, ".hidden", "x.backup"};
    const std::vector<std::string> streams = {"", ".", "..", "../x", "a/b", "a\\b", nul, ".manifest", "s.tmp"};
    const std::vector<std::string> prefixes = {"..", "/abs", "a//b", "a/../b", "a/", "a\\b", "x.backup", ".p"};

    auto expectRefused = [](const Vant::SaveError* error, const std::string& what) {
        ASSERT_NE(error, nullptr) << what;
        EXPECT_EQ(error->m_code, Vant::SaveError::kFileOperation) << what;
        EXPECT_NE(std::string(error->m_message.c_str()).find("Invalid save"), std::string::npos) << what;
    };
    for (const std::string& name : containers) {
        const Vant::UtfString container(name.data(), name.size());
        Vant::SaveStoreResult stored =
            m_provider.Store(container, SaveTest::MakePackage({{"s", "x"}}), 2, Vant::SaveParams()).get();
        expectRefused(stored.get_ptr(), "store into " + name);
        expectRefused(m_provider.Load(container, 2, Vant::SaveParams()).get().GetIf<Vant::SaveError>(), "load " + name);
        Vant::SaveStoreResult deleted = m_provider.DeleteContainer(container, Vant::SaveParams()).get();
        expectRefused(deleted.get_ptr(), "delete " + name);
    }
    for (const std::string& name : streams) {
        Vant::SavePackage written;
        written.GetOrCreateStream(Vant::UtfStringView(name.data(), name.size()))->Write("x", 1);
        Vant::SaveStoreResult stored = m_provider.Store("c", written, 2, Vant::SaveParams()).get();
        expectRefused(stored.get_ptr(), "write stream " + name);
        Vant::SavePackage removing;
        removing.RemoveStream(Vant::UtfStringView(name.data(), name.size()));
        stored = m_provider.Store("c", removing, 2, Vant::SaveParams()).get();
        expectRefused(stored.get_ptr(), "remove stream " + name);
    }
    for (const std::string& prefix : prefixes) {
        const Vant::SaveParams params = SaveTest::Prefixed(prefix.c_str());
        Vant::SaveStoreResult stored = m_provider.Store("c", SaveTest::MakePackage({{"s", "x"}}), 2, params).get();
        expectRefused(stored.get_ptr(), "prefix " + prefix);
        expectRefused(m_provider.Enumerate(params).get().GetIf<Vant::SaveError>(), "enumerate " + prefix);
    }
    EXPECT_TRUE(RootIsEmpty()) << "a refused request writes nothing";

    // Plain names with dots, spaces and '@' are fine, and so is a prefix of several folders.
    const Vant::SaveParams deep = SaveTest::Prefixed("a/b.c");
    SaveTest::StoreOrFail(m_provider, "name with spaces@1", SaveTest::MakePackage({{"a..b", "1"}, {"tmp.x", "2"}}),
                          deep);
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "name with spaces@1", deep),
              (Contents{{"a..b", "1"}, {"tmp.x", "2"}}));
}

TEST_F(SaveFolderTest, DamagedStreamsLoadTheirPreviousVersion) {
    const Contents older = {{"a.state", SaveTest::Pattern(2000, 1)}, {"a.info", "older info"}};
    const Contents newer = {{"a.state", SaveTest::Pattern(2100, 2)}, {"a.info", "newer info"}};
    struct Case {
        const char* what;
        std::string (*damage)(const std::string& bytes);
    };
    const Case cases[] = {
        {"truncated", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"one byte changed",
         [](const std::string& bytes) {
             std::string changed = bytes;
             changed[changed.size() / 3] ^= 0x20;
             return changed;
         }},
        {"grown", [](const std::string& bytes) { return bytes + "!"; }},
        {"removed", nullptr},
    };
    for (const Case& c : cases) {
        const std::string container = std::string("damaged ") + c.what;
        SaveTest::StoreOrFail(m_provider, container.c_str(), SaveTest::MakePackage(older));
        SaveTest::StoreOrFail(m_provider, container.c_str(), SaveTest::MakePackage(newer));
        const std::string primary = PathOf(container + "/a.state");
        if (c.damage)
            SaveTest::WriteFile(primary, c.damage(newer.at("a.state")));
        else
            std::remove(primary.c_str());

        ::testing::internal::CaptureStdout();
        const Contents loaded = SaveTest::LoadContents(m_provider, container.c_str());
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded, (Contents{{"a.state", older.at("a.state")}, {"a.info", newer.at("a.info")}})) << c.what;
        EXPECT_NE(output.find("[WARNING]"), std::string::npos) << c.what;
        EXPECT_NE(output.find("a.state"), std::string::npos) << c.what;

        // A load that does not ask for the damaged stream is untroubled; with the backup gone too
        // nothing trustworthy is left.
        Vant::Vector<Vant::UtfString> info;
        info.emplace_back("a.info");
        EXPECT_EQ(m_provider.Load(container.c_str(), 2, Vant::SaveParams(), info).get().GetIndex(), 2) << c.what;
        SaveTest::WriteFile(PathOf(container + ".backup/a.state"), "garbage");
        Vant::SaveLoadResult broken = m_provider.Load(container.c_str(), 2, Vant::SaveParams()).get();
        ASSERT_TRUE(broken.GetIf<Vant::SaveError>()) << c.what;
        EXPECT_EQ(broken.GetIf<Vant::SaveError>()->m_code, Vant::SaveError::kCorrupted) << c.what;

        // Storing again mends the container.
        SaveTest::StoreOrFail(m_provider, container.c_str(), SaveTest::MakePackage(older));
        EXPECT_EQ(SaveTest::LoadContents(m_provider, container.c_str()), older) << c.what;
    }
}

TEST_F(SaveFolderTest, DamagedManifestLoadsTheBackupRecord) {
    const Contents older = {{"a.state", "older state"}, {"a.info", "older info"}};
    const Contents newer = {{"a.state", "newer state"}, {"a.info", "newer info"}};
    SaveTest::StoreOrFail(m_provider, "c", SaveTest::MakePackage(older));
    SaveTest::StoreOrFail(m_provider, "c", SaveTest::MakePackage(newer));
    std::string manifest = ReadWholeFile(PathOf("c/.manifest"));
    ASSERT_FALSE(manifest.empty());
    manifest[manifest.size() / 2] ^= 1;
    SaveTest::WriteFile(PathOf("c/.manifest"), manifest);

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "c"), older);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("[WARNING]"), std::string::npos);

    SaveTest::WriteFile(PathOf("c.backup/.manifest"), "VSMF");
    Vant::SaveLoadResult broken = m_provider.Load("c", 2, Vant::SaveParams()).get();
    ASSERT_TRUE(broken.GetIf<Vant::SaveError>());
    EXPECT_EQ(broken.GetIf<Vant::SaveError>()->m_code, Vant::SaveError::kCorrupted);

    // A store over the damage keeps the streams it finds in place and writes a sound record again.
    SaveTest::StoreOrFail(m_provider, "c", SaveTest::MakePackage({{"b.save", "map"}}));
    EXPECT_EQ(SaveTest::LoadContents(m_provider, "c"),
              (Contents{{"a.state", "newer state"}, {"a.info", "newer info"}, {"b.save", "map"}}));
}

TEST_F(SaveFolderTest, FailedFileOperationsAreReportedAndChangeNothing) {
    SaveTest::FaultySaveFileSystem files;
    Vant::SaveFolderProvider provider(m_root.c_str(), &files);
    const Contents old = {{"local.cfg", "set a 1"}};
    SaveTest::StoreOrFail(provider, "config", SaveTest::MakePackage(old));

    struct Case {
        const char* kind;
        int error;
        std::int32_t code;
    };
    const Case cases[] = {
        {"write", ENOSPC, Vant::SaveError::kNoSpace},        {"create", EDQUOT, Vant::SaveError::kNoSpace},
        {"write", EIO, Vant::SaveError::kFileOperation},     {"sync", EIO, Vant::SaveError::kFileOperation},
        {"create", EACCES, Vant::SaveError::kFileOperation}, {"rename", EXDEV, Vant::SaveError::kFileOperation},
        {"syncdir", EIO, Vant::SaveError::kFileOperation},
    };
    for (const Case& c : cases) {
        files.FailNext(c.kind, c.error);
        Vant::SaveStoreResult result =
            provider.Store("config", SaveTest::MakePackage({{"local.cfg", "set a 2"}}), 2, Vant::SaveParams()).get();
        ASSERT_TRUE(result) << c.kind << " " << c.error;
        EXPECT_EQ(result->m_code, c.code) << c.kind << " " << c.error;
        EXPECT_EQ(result->m_nativeCode, c.error) << c.kind;
        EXPECT_EQ(SaveTest::LoadContents(provider, "config"), old) << c.kind << " " << c.error;
        EXPECT_FALSE(SaveTest::Exists(PathOf("config/local.cfg.tmp"))) << "no temporary is left behind";
    }

    files.FailNext("open", EACCES);
    Vant::SaveLoadResult unreadable = provider.Load("config", 2, Vant::SaveParams()).get();
    ASSERT_TRUE(unreadable.GetIf<Vant::SaveError>());
    EXPECT_EQ(unreadable.GetIf<Vant::SaveError>()->m_code, Vant::SaveError::kFileOperation);
    EXPECT_EQ(unreadable.GetIf<Vant::SaveError>()->m_nativeCode, EACCES);
}

TEST_F(SaveFolderTest, OperationsRunInRequestOrder) {
    // Nothing waits between the requests: each one must see what the earlier ones did.
    const Contents one = {{"s", "1"}}, two = {{"s", "22"}, {"t", "x"}};
    auto store1 = m_provider.Store("c", SaveTest::MakePackage(one), 2, Vant::SaveParams());
    auto load1 = m_provider.Load("c", 2, Vant::SaveParams());
    auto store2 = m_provider.Store("c", SaveTest::MakePackage(two), 2, Vant::SaveParams());
    auto load2 = m_provider.Load("c", 2, Vant::SaveParams());
    auto erase = m_provider.DeleteContainer("c", Vant::SaveParams());
    auto load3 = m_provider.Load("c", 2, Vant::SaveParams());
    EXPECT_FALSE(store1.get());
    EXPECT_EQ(SaveTest::ToContents(*load1.get().GetIf<Vant::SavePackage>()), one);
    EXPECT_FALSE(store2.get());
    EXPECT_EQ(SaveTest::ToContents(*load2.get().GetIf<Vant::SavePackage>()), two);
    EXPECT_FALSE(erase.get());
    EXPECT_EQ(load3.get().GetIf<Vant::SavePackage>()->GetStreamCount(), 0u);

    // A provider that goes away still finishes what it was asked to do.
    {
        Vant::SaveFolderProvider leaving(m_root.c_str());
        for (int i = 0; i < 8; ++i)
            leaving.Store(("queued" + std::to_string(i)).c_str(), SaveTest::MakePackage({{"s", std::to_string(i)}}), 2,
                          Vant::SaveParams());
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(SaveTest::LoadContents(m_provider, ("queued" + std::to_string(i)).c_str()),
                  (Contents{{"s", std::to_string(i)}}));
}

const char* g_userFolder = nullptr;
const char* TestUserFolder() { return g_userFolder; }

TEST(SaveInterface, TheProcessProviderSavesInTheUserFolder) {
    static const std::string folder = SaveTest::MakeFolder();
    g_userFolder = folder.c_str();
    Vant::SetUserFolderProvider(TestUserFolder);
    Vant::SaveInterface& provider = Vant::SaveInterface::GetInstance();
    Vant::SetUserFolderProvider(nullptr);
    EXPECT_EQ(&provider, &Vant::SaveInterface::GetInstance());

    SaveTest::StoreOrFail(provider, "config", SaveTest::MakePackage({{"local.cfg", "set a 1"}}));
    EXPECT_EQ(ReadWholeFile(folder + "/saves/config/local.cfg"), "set a 1");
}

TEST(NullSaveProvider, SavesNothingAndNeverFails) {
    Vant::NullSaveProvider provider;
    EXPECT_FALSE(provider.Store("config", SaveTest::MakePackage({{"local.cfg", "x"}}), 2, Vant::SaveParams()).get());
    Vant::SaveLoadResult loaded = provider.Load("config", 2, Vant::SaveParams()).get();
    ASSERT_EQ(loaded.GetIndex(), 2);
    EXPECT_EQ(loaded.GetIf<Vant::SavePackage>()->GetStreamCount(), 0u);
    Vant::SaveEnumerateResult listed = provider.Enumerate(Vant::SaveParams()).get();
    ASSERT_EQ(listed.GetIndex(), 2);
    EXPECT_TRUE(listed.GetIf<Vant::Vector<Vant::SaveInfo>>()->empty());
    EXPECT_FALSE(provider.DeleteContainer("config", Vant::SaveParams()).get());
}

} // namespace
