#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/vant/app/framework/InitResourcesState.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/VfsCrcMonitor.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsArchive.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"
#include "vuz/vant/vfs/VfsMountEntry.h"

namespace InitResourcesStateTest {

using Names = std::vector<std::string>;

std::string Std(const Vant::UtfString& text) { return std::string(text.data(), text.size()); }

void Touch(const std::string& path, const std::string& text = "x") {
    Vant::PathUtils::CreateDirectories(path.substr(0, path.rfind('/')).c_str());
    std::ofstream(path, std::ios::binary) << text;
}

// Records what would be mounted instead of mounting it.
class RecordingState final : public Vant::InitResourcesState {
public:
    using InitResourcesState::InitResourcesState;

    std::vector<Names> mounts; // one list of archive names per mount call

protected:
    void Mount(const Vant::Vector<Vant::VfsMountEntry>& entries) override {
        Names names;
        for (const Vant::VfsMountEntry& entry : entries)
            names.push_back(Std(entry.m_archive->GetName()));
        mounts.push_back(names);
    }
};

Vant::Vector<Vant::InitResourcesLocation> DataLocation() {
    Vant::Vector<Vant::InitResourcesLocation> locations;
    locations.push_back({Vant::UtfString("data"), Vant::UtfString(), 0});
    return locations;
}

// A base folder with the folders "data" and "data_win" and a packs folder of every kind of name.
class InitResourcesTree : public ::testing::Test {
protected:
    void SetUp() override {
        m_base = MakeTestFolder("vant_init_resources");
        Touch(m_base + "/data/scripts/types.kvp", "building\n");
        Touch(m_base + "/data_win/readme.txt");
        for (const char* name : {"b.zip", "a.zip", "a.crc", "data_ps5.zip", "data_xbone.zip", "data_win_ps5.zip",
                                 "data.ZIP", "notes.txt", "sub/c.zip"})
            Touch(m_base + "/packs/" + name);
    }
    void TearDown() override { Vant::GetVfsLoadOrderVariable().ResetToDefault(); }

    Names Planned(Vant::VfsLoadOrder order) const {
        RecordingState state(nullptr, m_base.c_str(), DataLocation());
        Names names;
        for (const auto& mount : state.PlanMounts(order).mounts)
            names.push_back(Std(mount.path).substr(m_base.size() + 1) + (mount.pack ? " crc " + Crc(mount) : ""));
        return names;
    }
    std::string Crc(const Vant::InitResourcesState::PlannedMount& mount) const {
        return mount.crcPath.empty() ? "-" : Std(mount.crcPath).substr(m_base.size() + 1);
    }

    std::string m_base;
};

} // namespace InitResourcesStateTest

using InitResourcesStateTest::InitResourcesTree;
using InitResourcesStateTest::Names;

TEST(InitResourcesState, PacksOfThisPlatform) {
    struct Case {
        const char* name;
        bool used;
    };
    const Case cases[] = {
        {"data.zip", true},
        {"data_win.zip", true},
        {"data_win_ps5.zip", true},
        {"data_ps5.zip", false},
        {"data_xbone.zip", false},
        {"data_xbscarlett.zip", false},
        {"data_ps4.zip", false},
        {"data.ZIP", false},
        {"data.zip.crc", true},
        {"data.crc", false},
        {"windows.zip", true},
        {"data_WIN_ps5.zip", false},
        {"zip", false},
        {".zip", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vant::InitResourcesState::IsPackForThisPlatform(c.name), c.used) << c.name;
}

TEST_F(InitResourcesTree, MountListFollowsTheLoadOrder) {
    const std::string folders[] = {"data", "data_win"};
    const std::string packs[] = {"packs/a.zip crc packs/a.crc", "packs/b.zip crc -", "packs/data_win_ps5.zip crc -"};
    Names foldersThenPacks(std::begin(folders), std::end(folders));
    foldersThenPacks.insert(foldersThenPacks.end(), std::begin(packs), std::end(packs));
    Names packsThenFolders(std::begin(packs), std::end(packs));
    packsThenFolders.insert(packsThenFolders.end(), std::begin(folders), std::end(folders));

    EXPECT_EQ(Planned(Vant::VfsLoadOrder::FsThenPack), foldersThenPacks);
    EXPECT_EQ(Planned(Vant::VfsLoadOrder::PackThenFs), packsThenFolders);
    EXPECT_EQ(Planned(Vant::VfsLoadOrder::PackOnly), Names(std::begin(packs), std::end(packs)));
    EXPECT_EQ(Planned(Vant::VfsLoadOrder::FsOnly), Names(std::begin(folders), std::end(folders)));
}

TEST_F(InitResourcesTree, EntryMountsOnceInTheSettingsOrderAndReportsMissingChecksums) {
    struct Case {
        const char* loadOrder;
        const char* first;
    };
    // Only the exact names choose; anything else is "pack_then_fs".
    const Case cases[] = {
        {"fs_then_pack", "data"}, {"FS_THEN_PACK", "packs/a.zip"}, {"", "packs/a.zip"}, {"pack_only", "packs/a.zip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadOrder);
        Vant::GetVfsLoadOrderVariable().Set(Vant::UtfString(c.loadOrder));
        Vant::GetSingletonRegistry()->GetOrCreate<Vant::VfsCrcMonitor>()->m_modified = 0;
        InitResourcesStateTest::RecordingState state(nullptr, m_base.c_str(), InitResourcesStateTest::DataLocation());
        testing::internal::CaptureStdout();
        EXPECT_EQ(state.OnEnter(), 0);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_EQ(state.mounts.size(), 1u);
        ASSERT_FALSE(state.mounts[0].empty());
        EXPECT_EQ(state.mounts[0][0].substr(m_base.size() + 1), c.first);
        EXPECT_NE(output.find("Warning: missing #crc file: b.crc\n"), std::string::npos) << output;
        EXPECT_NE(output.find("Warning: missing #crc file: data_win_ps5.crc\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("a.crc"), std::string::npos) << output;
        EXPECT_EQ(Vant::GetSingletonRegistry()->GetOrCreate<Vant::VfsCrcMonitor>()->m_modified, 1);
    }
    Vant::GetSingletonRegistry()->GetOrCreate<Vant::VfsCrcMonitor>()->m_modified = 0;
}

TEST_F(InitResourcesTree, LocationsByFullPathAndLocationsWithNothing) {
    Vant::Vector<Vant::InitResourcesLocation> locations;
    // A full path: its folder is the last component, its packs are beside it.
    locations.push_back({Vant::UtfString((m_base + "/data/").c_str()), Vant::UtfString("sub"), 1});
    locations.push_back({Vant::UtfString("absent"), Vant::UtfString(), 0});
    InitResourcesStateTest::RecordingState state(nullptr, "/nowhere", locations);
    const auto plan = state.PlanMounts(Vant::VfsLoadOrder::FsThenPack);
    Names names;
    for (const auto& mount : plan.mounts)
        names.push_back(InitResourcesStateTest::Std(mount.path).substr(m_base.size() + 1));
    EXPECT_EQ(names, (Names{"data", "data_win", "packs/sub/c.zip"}));
    ASSERT_EQ(plan.missingCrcFiles.size(), 1u);
    EXPECT_EQ(InitResourcesStateTest::Std(plan.missingCrcFiles[0]), "c.crc");

    // Nothing to mount: no mount call, no message.
    InitResourcesStateTest::RecordingState empty(
        nullptr, m_base.c_str(),
        Vant::Vector<Vant::InitResourcesLocation>(1, {Vant::UtfString("none"), Vant::UtfString("none"), 0}));
    testing::internal::CaptureStdout();
    EXPECT_EQ(empty.OnEnter(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(empty.mounts.empty());
}

TEST_F(InitResourcesTree, MountedFilesAreReadableAndTheFirstUpdateLeaves) {
    Vant::GetVfsLoadOrderVariable().Set(Vant::UtfString("fs_only"));
    Vant::Vfs vfs;
    Vant::InitResourcesState state(&vfs, m_base.c_str(), InitResourcesStateTest::DataLocation());
    EXPECT_EQ(state.OnEnter(), 0);
    Vant::Vector<Vant::UtfString> files;
    vfs.ListAllFiles(files);
    Names names;
    for (const Vant::UtfString& file : files)
        names.push_back(InitResourcesStateTest::Std(file));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"readme.txt", "scripts/types.kvp"}));

    state.OnUpdate(0.0f);
    EXPECT_EQ(state.GetRunState(), Vant::AppState::kLeaving);
    EXPECT_STREQ(state.GetTypeName(), "InitResourcesState");
}
