#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariableBase.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsExtensionListener.h"
#include "vuz/vant/vfs/VfsFileInfo.h"
#include "vuz/vant/vfs/VfsLoadOrder.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"
#include "vuz/vant/vfs/VfsPathIndex.h"
#include "vuz/vant/vfs/VfsRequestBatch.h"
#include "vuz/vant/vfs/VfsZipArchive.h"
#include "vuz/vant/vfs/tests/VfsTestSupport.h"
#include "vuz/vant/vfs/tests/ZipWriter.h"

using namespace VfsTest;
using Vant::MemoryStream;
using Vant::SharedPtr;
using Vant::UtfString;
using Vant::Vfs;
using Vant::VfsArchive;
using Vant::VfsFileInfo;
using Vant::VfsMountEntry;
using Vant::VfsResult;

namespace {

constexpr auto kPatience = std::chrono::seconds(20);

SharedPtr<VfsArchive> Folder(const std::string& path) {
    return SharedPtr<VfsArchive>(std::make_shared<Vant::VfsNativeArchive>(path.c_str()));
}

SharedPtr<VfsArchive> Pack(const std::string& path) {
    return SharedPtr<VfsArchive>(std::make_shared<Vant::VfsZipArchive>(path.c_str(), ""));
}

std::string Read(Vfs& vfs, const char* path, VfsResult* result = nullptr) {
    MemoryStream stream;
    const VfsResult r = vfs.ReadSync(path, stream);
    if (result)
        *result = r;
    return ToString(stream);
}

// Records every notification; tests wait on it with a bound.
class RecordingListener : public Vant::VfsListener {
public:
    void OnFilesAdded(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override {
        Record("added", paths, infos, count);
    }
    void OnFilesChanged(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override {
        Record("changed", paths, infos, count);
    }
    void OnFilesRemoved(const UtfString* paths, const VfsFileInfo* infos, std::size_t count) override {
        Record("removed", paths, infos, count);
    }

    // Waits until the event ("added a.txt") was seen; false after the bound.
    bool WaitFor(const std::string& event) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, kPatience, [&] { return m_events.count(event) != 0; });
    }
    std::uint64_t SizeOf(const std::string& event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events[event];
    }
    std::size_t Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events.size();
    }

private:
    void Record(const char* kind, const UtfString* paths, const VfsFileInfo* infos, std::size_t count) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < count; ++i)
            m_events[std::string(kind) + " " + paths[i].c_str()] = infos[i].m_size;
        m_condition.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::map<std::string, std::uint64_t> m_events;
};

} // namespace

TEST(VfsPathIndex, PathsAreToldApartByHashAlone) {
    Vant::VfsPathIndex index;
    EXPECT_TRUE(index.Add("costarring", VfsFileInfo{1, 0}));
    EXPECT_FALSE(index.Add("liquid", VfsFileInfo{2, 0})) << "both hash to 0x5E4DAA9D";
    EXPECT_FALSE(index.Add("costarring", VfsFileInfo{3, 0}));
    EXPECT_TRUE(index.Contains("liquid"));
    EXPECT_EQ(index.GetInfo(static_cast<std::size_t>(index.Find("liquid"))).m_size, 1u);
    Vant::VfsPathIndex combined;
    combined.Add("base/costarring", VfsFileInfo{9, 9});
    Vant::VfsPathIndex::AddAllFrom(combined, "base/", index);
    EXPECT_EQ(combined.GetCount(), 1u) << "a hash already present keeps its first record";
    Vant::VfsPathIndex::AddAllFrom(combined, "", index);
    EXPECT_EQ(combined.GetPath(1), UtfString("costarring"));
    combined.Clear();
    EXPECT_EQ(combined.GetCount(), 0u);
    EXPECT_FALSE(combined.Contains("costarring"));
}

TEST(Vfs, FolderFilesReadBackAndMissingOnesFail) {
    const std::string folder = MakeFolder();
    mkdir((folder + "/sub").c_str(), 0755);
    mkdir((folder + "/sub/deeper").c_str(), 0755);
    const std::map<std::string, std::string> files = {
        {"top.txt", "top"}, {"sub/a.bin", Pattern(100000, 1)}, {"sub/deeper/b.txt", ""}, {"sub/deeper/c", "c"}};
    for (const auto& [path, data] : files)
        WriteFile(folder + "/" + path, data);
    Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    for (const auto& [path, data] : files) {
        VfsResult result;
        EXPECT_EQ(Read(vfs, path.c_str(), &result), data) << path;
        EXPECT_TRUE(result.Succeeded());
        VfsFileInfo info;
        ASSERT_TRUE(vfs.GetFileInfo(path.c_str(), info));
        EXPECT_EQ(info.m_size, data.size());
    }
    EXPECT_EQ(Read(vfs, "sub\\a.bin"), files.at("sub/a.bin")) << "backslashes are separators";
    VfsResult result;
    EXPECT_EQ(Read(vfs, "nothing.txt", &result), "");
    EXPECT_EQ(result.GetCode(), VfsResult::kNotFound);
    EXPECT_STREQ(result.ToText(), "file not found");
    Vant::Vector<UtfString> all;
    vfs.ListAllFiles(all);
    EXPECT_EQ(all.size(), files.size());
    EXPECT_EQ(vfs.ListFiles()->GetCount(), files.size());

    std::string part(10, '\0');
    Vant::VfsReadResult read;
    vfs.ReadAt(read, "sub/a.bin", part.data(), 10, 99995);
    EXPECT_TRUE(read.Succeeded());
    EXPECT_EQ(read.GetBytesRead(), 5u);
    EXPECT_EQ(part.substr(0, 5), files.at("sub/a.bin").substr(99995));

    EXPECT_FALSE(vfs.MountSync("", Folder(folder + "/absent")).Succeeded());
}

TEST(Vfs, NothingOutsideTheMountedFolderIsServed) {
    const std::string outside = MakeFolder();
    const std::string folder = MakeFolder();
    WriteFile(outside + "/secret.txt", "secret");
    WriteFile(folder + "/inside.txt", "inside");
    ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), (folder + "/link_out.txt").c_str()), 0);
    ASSERT_EQ(symlink("inside.txt", (folder + "/link_in.txt").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (folder + "/dir_out").c_str()), 0);
    Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    EXPECT_EQ(Read(vfs, "link_in.txt"), "inside");
    VfsResult result;
    for (const char* path : {"link_out.txt", "dir_out/secret.txt", "../", "../secret.txt", "/etc/passwd"}) {
        EXPECT_EQ(Read(vfs, path, &result), "") << path;
        EXPECT_FALSE(result.Succeeded()) << path;
    }
    Vant::Vector<UtfString> all;
    vfs.ListAllFiles(all);
    EXPECT_EQ(all.size(), 2u);
}

// Three resource groups, each a folder and a pack holding the same file: within a group the load
// order decides, and a later group overrides an earlier one.
TEST(Vfs, LoadOrderDecidesWhichCopyOfAFileIsRead) {
    const std::string root = MakeFolder();
    const char* groups[] = {"engine", "startup", "data"};
    Vant::Vector<VfsMountEntry> folders[3], packs[3];
    for (int g = 0; g < 3; ++g) {
        const std::string folder = root + "/" + groups[g];
        mkdir(folder.c_str(), 0755);
        WriteFile(folder + "/shared.txt", std::string("folder ") + groups[g]);
        WriteFile(folder + "/" + groups[g] + ".txt", std::string("folder only ") + groups[g]);
        ZipWriter writer;
        writer.Add("shared.txt", std::string("pack ") + groups[g], 8);
        writer.Add(std::string("pack_") + groups[g] + ".txt", "pack only", 0);
        writer.Finish();
        const std::string pack = root + "/" + groups[g] + ".zip";
        ASSERT_TRUE(writer.Save(pack));
        folders[g].push_back(VfsMountEntry{UtfString(), Folder(folder)});
        packs[g].push_back(VfsMountEntry{UtfString(), Pack(pack)});
    }
    struct Case {
        const char* order;
        const char* engineShared; // what the engine group alone gives
        bool folderOnly, packOnly;
    };
    const Case cases[] = {
        {"pack_then_fs", "folder engine", true, true}, {"fs_then_pack", "pack engine", true, true},
        {"pack_only", "pack engine", false, true},     {"fs_only", "folder engine", true, false},
        {"unknown", "folder engine", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const Vant::VfsLoadOrder order = Vant::ParseVfsLoadOrder(c.order);
        Vfs vfs;
        ASSERT_TRUE(vfs.MountSync(Vant::BuildVfsMountList(folders[0], packs[0], order)).Succeeded());
        EXPECT_EQ(Read(vfs, "shared.txt"), c.engineShared);
        EXPECT_EQ(Read(vfs, "engine.txt").empty(), !c.folderOnly);
        EXPECT_EQ(Read(vfs, "pack_engine.txt").empty(), !c.packOnly);
        for (int g = 1; g < 3; ++g)
            ASSERT_TRUE(vfs.MountSync(Vant::BuildVfsMountList(folders[g], packs[g], order)).Succeeded());
        std::string last = c.engineShared;
        last.replace(last.find("engine"), 6, "data");
        EXPECT_EQ(Read(vfs, "shared.txt"), last);
        EXPECT_EQ(Read(vfs, "startup.txt").empty(), !c.folderOnly);
    }
    EXPECT_STREQ(Vant::GetVfsLoadOrderName(Vant::ParseVfsLoadOrder("")), "pack_then_fs");
    Vant::ConfigVariableBase* setting = Vant::ConfigVarRegistry::GetInstance()->Find("load_order");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(Vant::GetConfiguredVfsLoadOrder(), Vant::VfsLoadOrder::PackThenFs);
    setting->SetFromString("fs_then_pack");
    EXPECT_EQ(Vant::GetConfiguredVfsLoadOrder(), Vant::VfsLoadOrder::FsThenPack);
    setting->ResetToDefault();
}

TEST(Vfs, FolderEditsReachListeners) {
    const std::string folder = MakeFolder();
    WriteFile(folder + "/keep.txt", "1");
    WriteFile(folder + "/gone.lua", "bye");
    Vfs vfs;
    RecordingListener all, scripts;
    Vant::VfsExtensionListener* none = nullptr;
    (void)none;
    vfs.AddListener(&all);
    vfs.AddListener(
        &scripts, [](Vant::UtfStringView path) { return Vant::UtfStringView("gone.lua") == path || path.size() > 8; });
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    ASSERT_TRUE(all.WaitFor("added keep.txt"));

    WriteFile(folder + "/keep.txt", "12345");
    ASSERT_TRUE(all.WaitFor("changed keep.txt"));
    EXPECT_EQ(all.SizeOf("changed keep.txt"), 5u);
    EXPECT_EQ(Read(vfs, "keep.txt"), "12345");

    mkdir((folder + "/new").c_str(), 0755);
    WriteFile(folder + "/new/file.txt", "fresh");
    ASSERT_TRUE(all.WaitFor("added new/file.txt"));
    EXPECT_EQ(Read(vfs, "new/file.txt"), "fresh");

    unlink((folder + "/gone.lua").c_str());
    ASSERT_TRUE(all.WaitFor("removed gone.lua"));
    ASSERT_TRUE(scripts.WaitFor("removed gone.lua"));
    VfsResult result;
    Read(vfs, "gone.lua", &result);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(scripts.SizeOf("added keep.txt"), 0u);
    EXPECT_TRUE(scripts.WaitFor("added new/file.txt"));
    vfs.RemoveListener(&all);
    vfs.RemoveListener(&scripts);
}

// A pack under a folder: removing the folder's copy makes the pack's copy visible (a change);
// the extension listener hears only of its own kind.
TEST(Vfs, OverriddenFilesAndExtensionListeners) {
    const std::string root = MakeFolder();
    const std::string folder = root + "/data";
    mkdir(folder.c_str(), 0755);
    WriteFile(folder + "/x.lua", "folder");
    ZipWriter writer;
    writer.Add("x.lua", "pack copy", 8);
    writer.Add("y.txt", "text", 0);
    writer.Finish();
    ASSERT_TRUE(writer.Save(root + "/p.zip"));

    struct Scripts : Vant::VfsExtensionListener {
        Scripts() : VfsExtensionListener({"lua", "ess"}) {}
        void OnFilesAdded(const UtfString* paths, const VfsFileInfo*, std::size_t count) override {
            for (std::size_t i = 0; i < count; ++i)
                m_seen += std::string("+") + paths[i].c_str();
        }
        void OnFilesChanged(const UtfString* paths, const VfsFileInfo*, std::size_t count) override {
            for (std::size_t i = 0; i < count; ++i)
                m_seen += std::string("~") + paths[i].c_str();
        }
        std::string m_seen;
    } scripts;
    RecordingListener all;
    Vfs vfs;
    vfs.AddListener(&scripts);
    vfs.AddListener(&all);
    Vant::Vector<VfsMountEntry> list;
    list.push_back(VfsMountEntry{UtfString(), Pack(root + "/p.zip")});
    list.push_back(VfsMountEntry{UtfString(), Folder(folder)});
    ASSERT_TRUE(vfs.MountSync(list).Succeeded());
    EXPECT_EQ(Read(vfs, "x.lua"), "folder");
    unlink((folder + "/x.lua").c_str());
    ASSERT_TRUE(all.WaitFor("changed x.lua"));
    EXPECT_EQ(all.SizeOf("changed x.lua"), 9u);
    EXPECT_EQ(Read(vfs, "x.lua"), "pack copy");
    vfs.RemoveListener(&scripts);
    EXPECT_EQ(scripts.m_seen, "+x.lua~x.lua");
}

// Listeners may read, and add or remove listeners, from inside a notification.
TEST(Vfs, ListenersMayCallBackIntoTheFileSystem) {
    const std::string folder = MakeFolder();
    WriteFile(folder + "/a.txt", "content of a");
    struct Reentrant : Vant::VfsListener {
        Vfs* m_vfs = nullptr;
        RecordingListener* m_other = nullptr;
        std::string m_read;
        std::atomic<bool> m_done{false};
        void OnFilesAdded(const UtfString* paths, const VfsFileInfo*, std::size_t) override {
            MemoryStream stream;
            m_vfs->ReadSync(paths[0], stream);
            m_read = ToString(stream);
            m_vfs->RemoveListener(m_other);
            m_vfs->RemoveListener(this);
            m_done.store(true);
        }
    } reentrant;
    RecordingListener other;
    Vfs vfs;
    reentrant.m_vfs = &vfs;
    reentrant.m_other = &other;
    vfs.AddListener(&reentrant);
    vfs.AddListener(&other);
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    EXPECT_TRUE(reentrant.m_done.load());
    EXPECT_EQ(reentrant.m_read, "content of a");
    EXPECT_EQ(other.Count(), 0u) << "removed before its turn";
}

TEST(Vfs, BatchesAndAsynchronousReads) {
    const std::string folder = MakeFolder();
    for (int i = 0; i < 20; ++i)
        WriteFile(folder + "/f" + std::to_string(i), "data " + std::to_string(i));
    Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    std::vector<std::string> order;
    {
        Vant::VfsRequestBatch batch(vfs);
        for (int i = 0; i < 20; ++i) {
            const std::string name = "f" + std::to_string(i);
            batch.Add(
                name.c_str(), [&order](MemoryStream& stream) { order.push_back(ToString(stream)); },
                [](const VfsResult&) { FAIL(); });
        }
        batch.Add(
            "missing", [](MemoryStream&) { FAIL(); }, [&order](const VfsResult& r) { order.push_back(r.ToText()); });
        batch.WaitAll();
        EXPECT_EQ(batch.GetCount(), 0u);
        batch.Add("f1", Vant::VfsRequestBatch::SuccessCallback(), [](const VfsResult&) {});
        EXPECT_THROW(batch.WaitAll(), std::bad_function_call);
    }
    ASSERT_EQ(order.size(), 21u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], "data " + std::to_string(i));
    EXPECT_EQ(order[20], "file not found");
}

// Requests still queued when the file system goes complete with kShutDown; none hangs.
TEST(Vfs, DestroyingWithQueuedRequests) {
    const std::string folder = MakeFolder();
    WriteFile(folder + "/a", "a");
    std::vector<MemoryStream> streams(200);
    std::atomic<int> completed{0}, shutDown{0};
    {
        Vfs vfs;
        vfs.Mount({VfsMountEntry{UtfString(), Folder(folder)}});
        for (MemoryStream& stream : streams) {
            vfs.ReadAsync("a", stream, [&](const Vant::VfsReadResult& r) {
                ++completed;
                if (r.GetResult().GetCode() == VfsResult::kShutDown)
                    ++shutDown;
            });
        }
    }
    EXPECT_EQ(completed.load(), 200);
}
