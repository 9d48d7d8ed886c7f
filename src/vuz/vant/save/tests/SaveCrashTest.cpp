#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/thread/future.hpp>

#include "vuz/vant/save/SaveFolderProvider.h"
#include "vuz/vant/save/tests/SaveTestSupport.h"

namespace {

using SaveTest::Contents;
using SaveTest::FaultySaveFileSystem;

// Generations of one campaign container. The new one rewrites two streams with other sizes, adds
// one and removes one; the newer one rewrites and adds again.
const Contents& Oldest() {
    static const Contents contents = {
        {"S.state", SaveTest::Pattern(1500, 10)}, {"S.info", SaveTest::Pattern(200, 11)}, {"map.save", "m"}};
    return contents;
}
const Contents& Old() {
    static const Contents contents = {
        {"S.state", SaveTest::Pattern(2000, 1)}, {"S.info", SaveTest::Pattern(300, 2)}, {"map.save", "m2"}};
    return contents;
}
const Contents& New() {
    static const Contents contents = {
        {"S.state", SaveTest::Pattern(2400, 4)}, {"S.info", SaveTest::Pattern(290, 5)}, {"new.save", "n"}};
    return contents;
}
Vant::SavePackage NewPackage() { return SaveTest::MakePackage(New(), {"map.save"}); }
const Contents& NewerStreams() {
    static const Contents contents = {
        {"S.state", SaveTest::Pattern(1800, 7)}, {"S.info", SaveTest::Pattern(310, 8)}, {"last.save", "l"}};
    return contents;
}
Vant::SavePackage NewerPackage() { return SaveTest::MakePackage(NewerStreams()); }
// What storing the newer package over a container gives.
Contents WithNewer(Contents contents) {
    for (const auto& [name, bytes] : NewerStreams())
        contents[name] = bytes;
    return contents;
}

const Vant::SaveParams& Params() {
    static const Vant::SaveParams params = SaveTest::Prefixed("campaigns");
    return params;
}

// A save folder whose container holds Old(), with Oldest() in its backup.
std::string PrepareFolder() {
    const std::string root = SaveTest::MakeFolder();
    FaultySaveFileSystem files;
    Vant::SaveFolderProvider provider(root.c_str(), &files);
    SaveTest::StoreOrFail(provider, "campaign@1", SaveTest::MakePackage(Oldest()), Params());
    SaveTest::StoreOrFail(provider, "campaign@1", SaveTest::MakePackage(Old()), Params());
    return root;
}

// Where a fault goes: the nth disk-changing operation of a store, and for a write how many of its
// bytes get through first.
struct Cut {
    int m_operation;
    std::size_t m_bytesThrough;
    std::string m_what;
};

// Every operation of the store, and each write also at its first byte, in the middle and one short.
std::vector<Cut> CutsOf(const std::vector<FaultySaveFileSystem::Operation>& log) {
    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const FaultySaveFileSystem::Operation& op = log[i];
        const std::string what = op.m_kind + " " + op.m_path;
        cuts.push_back({static_cast<int>(i + 1), 0, what});
        if (op.m_kind != "write")
            continue;
        for (std::size_t through : {std::size_t(1), op.m_size / 2, op.m_size - 1}) {
            if (through > 0 && through < op.m_size)
                cuts.push_back({static_cast<int>(i + 1), through, what + " after " + std::to_string(through)});
        }
    }
    return cuts;
}

std::vector<FaultySaveFileSystem::Operation> OperationsOfStore(const Vant::SavePackage& package, int generation) {
    const std::string root = PrepareFolder();
    FaultySaveFileSystem files;
    Vant::SaveFolderProvider provider(root.c_str(), &files);
    if (generation > 1)
        SaveTest::StoreOrFail(provider, "campaign@1", NewPackage(), Params());
    const std::size_t before = files.GetLog().size();
    SaveTest::StoreOrFail(provider, "campaign@1", package, Params());
    return std::vector<FaultySaveFileSystem::Operation>(files.GetLog().begin() + before, files.GetLog().end());
}

Contents LoadAfterRestart(const std::string& root) {
    Vant::SaveFolderProvider provider(root.c_str());
    return SaveTest::LoadContents(provider, "campaign@1", Params());
}

TEST(SaveCrash, AStoreCutAnywhereLeavesTheOldOrTheNewSave) {
    const std::vector<Cut> cuts = CutsOf(OperationsOfStore(NewPackage(), 1));
    ASSERT_GT(cuts.size(), 10u);
    int sawOld = 0, sawNew = 0;
    for (const Cut& cut : cuts) {
        const std::string root = PrepareFolder();
        Vant::SaveStoreResult result;
        {
            FaultySaveFileSystem files;
            Vant::SaveFolderProvider provider(root.c_str(), &files);
            files.Arm(cut.m_operation, FaultySaveFileSystem::Mode::kCrash, EIO, cut.m_bytesThrough);
            result = provider.Store("campaign@1", NewPackage(), 2, Params()).get();
        }
        const Contents loaded = LoadAfterRestart(root);
        sawOld += loaded == Old();
        sawNew += loaded == New();
        ASSERT_TRUE(loaded == Old() || loaded == New()) << "a broken save after a cut at " << cut.m_what;
        EXPECT_TRUE(result || loaded == New()) << "success reported for a store that did not land: " << cut.m_what;

        // After the restart the next store goes through over whatever the cut left.
        FaultySaveFileSystem files;
        Vant::SaveFolderProvider provider(root.c_str(), &files);
        SaveTest::StoreOrFail(provider, "campaign@1", NewerPackage(), Params());
        EXPECT_EQ(SaveTest::LoadContents(provider, "campaign@1", Params()), WithNewer(loaded)) << cut.m_what;
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

TEST(SaveCrash, ASecondCutBeforeRecoveryStillLeavesAWholeSave) {
    const std::vector<Cut> first = CutsOf(OperationsOfStore(NewPackage(), 1));
    const std::size_t secondCount = OperationsOfStore(NewerPackage(), 2).size();
    for (std::size_t i = 0; i < first.size(); i += 3) {
        for (std::size_t second = 1; second <= secondCount + 1; second += 4) {
            const std::string root = PrepareFolder();
            for (int round = 0; round < 2; ++round) {
                FaultySaveFileSystem files;
                Vant::SaveFolderProvider provider(root.c_str(), &files);
                if (round == 0)
                    files.Arm(first[i].m_operation, FaultySaveFileSystem::Mode::kCrash, EIO, first[i].m_bytesThrough);
                else
                    files.Arm(static_cast<int>(second), FaultySaveFileSystem::Mode::kCrash);
                provider.Store("campaign@1", round == 0 ? NewPackage() : NewerPackage(), 2, Params()).get();
            }
            const Contents loaded = LoadAfterRestart(root);
            const bool whole =
                loaded == Old() || loaded == New() || loaded == WithNewer(Old()) || loaded == WithNewer(New());
            ASSERT_TRUE(whole) << "a broken save after cuts at " << first[i].m_what << " and operation " << second;
        }
    }
}

TEST(SaveCrash, AFailedOperationReportsAnErrorAndKeepsTheOldSave) {
    const std::vector<FaultySaveFileSystem::Operation> log = OperationsOfStore(NewPackage(), 1);
    for (std::size_t n = 1; n <= log.size(); ++n) {
        const std::string root = PrepareFolder();
        FaultySaveFileSystem files;
        Vant::SaveFolderProvider provider(root.c_str(), &files);
        files.Arm(static_cast<int>(n), FaultySaveFileSystem::Mode::kFail, EIO);
        Vant::SaveStoreResult result = provider.Store("campaign@1", NewPackage(), 2, Params()).get();
        const Contents loaded = SaveTest::LoadContents(provider, "campaign@1", Params());
        const std::string what = log[n - 1].m_kind + " " + log[n - 1].m_path;
        if (result) {
            EXPECT_EQ(result->m_nativeCode, EIO) << what;
            // Once the new record is in place a later failure (syncing it) cannot undo the store.
            EXPECT_TRUE(loaded == Old() || (loaded == New() && log[n - 1].m_kind == "syncdir")) << what;
        } else {
            EXPECT_EQ(loaded, New()) << "only clean-up may fail without an error: " << what;
        }
        SaveTest::StoreOrFail(provider, "campaign@1", NewerPackage(), Params());
        EXPECT_EQ(SaveTest::LoadContents(provider, "campaign@1", Params()), WithNewer(loaded)) << what;
    }
}

TEST(SaveCrash, ACutDeletionLeavesTheContainerWholeOrGone) {
    std::size_t operations = 0;
    {
        const std::string root = PrepareFolder();
        FaultySaveFileSystem files;
        Vant::SaveFolderProvider provider(root.c_str(), &files);
        EXPECT_FALSE(provider.DeleteContainer("campaign@1", Params()).get());
        operations = files.GetLog().size();
    }
    ASSERT_GT(operations, 3u);
    for (std::size_t n = 1; n <= operations; ++n) {
        const std::string root = PrepareFolder();
        {
            FaultySaveFileSystem files;
            Vant::SaveFolderProvider provider(root.c_str(), &files);
            files.Arm(static_cast<int>(n), FaultySaveFileSystem::Mode::kCrash);
            provider.DeleteContainer("campaign@1", Params()).get();
        }
        FaultySaveFileSystem files;
        Vant::SaveFolderProvider provider(root.c_str(), &files);
        const Contents loaded = SaveTest::LoadContents(provider, "campaign@1", Params());
        ASSERT_TRUE(loaded == Old() || loaded.empty()) << "operation " << n;
        Vant::SaveEnumerateResult listed = provider.Enumerate(Params()).get();
        ASSERT_TRUE(listed.GetIf<Vant::Vector<Vant::SaveInfo>>());
        EXPECT_EQ(listed.GetIf<Vant::Vector<Vant::SaveInfo>>()->size(), loaded.empty() ? 0u : 1u) << n;
        if (!loaded.empty())
            continue;

        // A container made again under the name owes nothing to what the deletion left behind: with
        // its stream damaged there is no older version to fall back on.
        SaveTest::StoreOrFail(provider, "campaign@1", NewPackage(), Params());
        EXPECT_EQ(SaveTest::LoadContents(provider, "campaign@1", Params()), New()) << n;
        SaveTest::WriteFile(root + "/campaigns/campaign@1/S.state", "damaged");
        Vant::SaveLoadResult damaged = provider.Load("campaign@1", 2, Params()).get();
        ASSERT_TRUE(damaged.GetIf<Vant::SaveError>()) << n;
        EXPECT_EQ(damaged.GetIf<Vant::SaveError>()->m_code, Vant::SaveError::kCorrupted) << n;
    }
}

TEST(SaveCrash, StoresSyncEveryFileAndFolderBeforeTheRecordNamesThem) {
    const std::string root = SaveTest::MakeFolder();
    FaultySaveFileSystem files;
    Vant::SaveFolderProvider provider(root.c_str(), &files);
    SaveTest::StoreOrFail(provider, "campaign@1", SaveTest::MakePackage(Oldest()), Params());
    SaveTest::StoreOrFail(provider, "campaign@1", SaveTest::MakePackage(Old()), Params());
    SaveTest::StoreOrFail(provider, "campaign@1", NewPackage(), Params());
    EXPECT_TRUE(files.GetViolations().empty()) << files.GetViolations().front();
    EXPECT_TRUE(files.GetUnsyncedFolders().empty()) << *files.GetUnsyncedFolders().begin();
    EXPECT_FALSE(provider.DeleteContainer("campaign@1", Params()).get());
    EXPECT_TRUE(files.GetUnsyncedFolders().empty()) << "the deletion is on the disk before it reports success";
}

} // namespace
