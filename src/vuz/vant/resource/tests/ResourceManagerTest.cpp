#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/SimpleResourcePlugin.h"
#include "vuz/vant/resource/tests/ResourceTestSupport.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

using namespace ResourceTest;
using Vant::ResourceManager;
using Vant::ResourcePlugin;
using Vant::StringHash;

namespace {

const Vant::TypeHash kTestType = TestResource::GetStaticType();

TextPlugin* AddTextPlugin(ResourceManager& manager, std::uint32_t flags) {
    auto plugin = Vant::MakeUnique<TextPlugin>(Vant::GetAllocatorCore(), flags);
    plugin->RegisterExtension("txt");
    return static_cast<TextPlugin*>(manager.AddPlugin(std::move(plugin)));
}

SharedPtr<TestResource> Find(ResourceManager& manager, const char* name) {
    return manager.Get<TestResource>(StringHash(name));
}

Vant::SharedPtr<Vant::VfsArchive> Folder(const std::string& path) {
    return Vant::SharedPtr<Vant::VfsArchive>(std::make_shared<Vant::VfsNativeArchive>(path.c_str()));
}

} // namespace

// The instance is whatever its owner set: a second manager, as a test or a tool makes one, neither
// takes it over nor clears it.
TEST(ResourceManagerInstance, OnlyItsOwnerSetsAndClearsIt) {
    ASSERT_EQ(ResourceManager::GetInstance(), nullptr);
    {
        ResourceManager unowned;
        EXPECT_EQ(ResourceManager::GetInstance(), nullptr) << "making a manager does not set it";
    }
    ResourceManager owned;
    ResourceManager::SetInstance(&owned);
    {
        ResourceManager second;
        EXPECT_EQ(ResourceManager::GetInstance(), &owned);
    }
    EXPECT_EQ(ResourceManager::GetInstance(), &owned) << "destroying another manager leaves it";
    ResourceManager::SetInstance(&owned); // setting it again changes nothing
    EXPECT_EQ(ResourceManager::GetInstance(), &owned);
    ResourceManager::SetInstance(nullptr);
    EXPECT_EQ(ResourceManager::GetInstance(), nullptr);
    {
        ResourceManager brief;
        ResourceManager::SetInstance(&brief);
    }
    EXPECT_EQ(ResourceManager::GetInstance(), nullptr) << "a destroyed instance does not dangle";
}

void SetTwoInstances() {
    ::dup2(2, 1); // the log writes to standard output; the death test reads standard error
    static ResourceManager first;
    static ResourceManager second;
    ResourceManager::SetInstance(&first);
    ResourceManager::SetInstance(&second);
}

TEST(ResourceManagerInstanceDeathTest, SettingASecondWhileOneIsSetIsFatal) {
    EXPECT_DEATH(SetTwoInstances(), "VANT_ABORT\\( !GetInstance\\(\\) \\|\\| GetInstance\\(\\) == manager \\)");
    EXPECT_EQ(ResourceManager::GetInstance(), nullptr);
}

TEST(ResourceManager, LoadsFollowDependenciesAndNotifyOnTheirThread) {
    ResourceManager manager;
    manager.Init(nullptr, 2);
    AddTextPlugin(manager, 0);
    RecordingListener listener;
    ASSERT_TRUE(manager.AddListener(&listener, kTestType));

    // a -> b -> c, d -> b, d -> c
    SharedPtr<TestResource> a = MakeTestResource("a"), b = MakeTestResource("b");
    SharedPtr<TestResource> c = MakeTestResource("c"), d = MakeTestResource("d");
    a->AddDependency(b);
    b->AddDependency(c);
    d->AddDependency(b);
    d->AddDependency(c);
    for (const auto& resource : {a, b, c, d})
        ASSERT_TRUE(manager.AddResource(resource));
    EXPECT_FALSE(manager.AddResource(MakeTestResource("a")));

    EXPECT_TRUE(manager.RequestLoad(StringHash("a"), kTestType));
    SharedPtr<Resource> got = manager.GetResource(StringHash("d"), kTestType, true);
    ASSERT_EQ(got.get(), d.get());
    EXPECT_TRUE(d->IsLoaded());
    EXPECT_TRUE(b->IsLoaded() && c->IsLoaded());
    manager.WaitForWorker(100);

    for (const auto& resource : {a, b, c, d}) {
        EXPECT_TRUE(resource->IsLoaded()) << resource->GetName().c_str();
        EXPECT_EQ(resource->m_loads.load(), 1) << resource->GetName().c_str();
    }
    EXPECT_LT(c->m_loadedAt, b->m_loadedAt);
    EXPECT_LT(b->m_loadedAt, a->m_loadedAt);
    EXPECT_LT(b->m_loadedAt, d->m_loadedAt);
    EXPECT_EQ(listener.Count("loaded a") + listener.Count("loaded b") + listener.Count("loaded c") +
                  listener.Count("loaded d"),
              4);
    for (const std::string& thread : listener.LoadThreads())
        EXPECT_EQ(thread, "ResourceLoadNot"); // "ResourceLoadNotifyWorker", as the system keeps it
    EXPECT_TRUE(manager.RemoveListener(&listener, kTestType));
}

TEST(ResourceManager, LookupsRequestsAndUnloads) {
    ResourceManager manager;
    manager.Init(nullptr, 1);
    TextPlugin* plugin = AddTextPlugin(manager, 0);
    SharedPtr<TestResource> known = MakeTestResource("known");
    manager.AddResource(known);

    struct Case {
        const char* m_name;
        Vant::TypeHash m_type;
        bool m_found;
    };
    for (const Case& c : {Case{"known", kTestType, true}, Case{"unknown", kTestType, false},
                          Case{"known", OtherResource::GetStaticType(), false}}) {
        // By name text or by hash alike.
        EXPECT_EQ(manager.FindResource(c.m_name, c.m_type) != nullptr, c.m_found) << c.m_name;
        EXPECT_EQ(manager.GetResource(StringHash(StringHash::CalcHash(c.m_name)), c.m_type, false) != nullptr,
                  c.m_found)
            << c.m_name;
    }
    EXPECT_EQ(manager.GetPlugin(kTestType), plugin);
    EXPECT_EQ(manager.GetPlugin(OtherResource::GetStaticType()), nullptr);
    EXPECT_EQ(manager.AddPlugin(Vant::MakeUnique<TextPlugin>(Vant::GetAllocatorCore(), 0)), nullptr);

    // Finding never loads.
    SharedPtr<TestResource> idle = MakeTestResource("idle");
    manager.AddResource(idle);
    EXPECT_EQ(Find(manager, "idle").get(), idle.get());
    manager.WaitForWorker(100);
    EXPECT_EQ(idle->m_loads.load(), 0);
    EXPECT_EQ(idle->GetState(), Resource::kStateUnloaded);

    SharedPtr<TestResource> loaded = manager.Load<TestResource>(StringHash("known"), true);
    ASSERT_EQ(loaded.get(), known.get());
    EXPECT_TRUE(known->IsLoaded());
    EXPECT_FALSE(manager.RequestLoad(StringHash("known"), kTestType)); // already loaded
    EXPECT_FALSE(manager.RequestLoad(StringHash("unknown"), kTestType));

    EXPECT_TRUE(manager.Unload(known));
    EXPECT_FALSE(manager.Unload(known));
    EXPECT_EQ(known->m_unloads.load(), 1);
    EXPECT_EQ(known->GetState(), Resource::kStateUnloaded);
    manager.GetResource(StringHash("known"), kTestType, true);
    EXPECT_EQ(known->m_loads.load(), 2);

    std::vector<std::string> names;
    manager.ForEachResource(kTestType, [&](const SharedPtr<Resource>& r) { names.push_back(r->GetName().c_str()); });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "known"}));
}

// Without threads, a waiting caller runs the loads itself, also the ones that a load waits for.
TEST(ResourceManager, WaitingCallersRunTheLoads) {
    ResourceManager manager;
    TextPlugin* plugin = AddTextPlugin(manager, 0);
    SharedPtr<TestResource> outer = MakeTestResource("outer"), inner = MakeTestResource("inner");
    manager.AddResource(outer);
    manager.AddResource(inner);
    bool selfWaitReturned = false;
    plugin->m_onLoad = [&](const SharedPtr<Resource>& resource) {
        if (resource.get() != outer.get())
            return;
        EXPECT_TRUE(manager.GetResource(StringHash("inner"), kTestType, true)->IsLoaded());
        // Waiting for the load one is inside of would never end: it returns at once.
        EXPECT_FALSE(manager.WaitForLoad(resource));
        selfWaitReturned = true;
    };
    testing::internal::CaptureStdout();
    SharedPtr<Resource> got = manager.GetResource(StringHash("outer"), kTestType, true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(got->IsLoaded());
    EXPECT_TRUE(inner->IsLoaded());
    EXPECT_TRUE(selfWaitReturned);
    EXPECT_NE(log.find("ERROR: the load of `outer` waits for itself"), std::string::npos) << log;
    EXPECT_LT(inner->m_loadedAt, outer->m_loadedAt);
}

TEST(ResourceManager, CircularDependenciesAreReportedAndStillLoad) {
    ResourceManager manager;
    manager.Init(nullptr, 2);
    AddTextPlugin(manager, 0);
    SharedPtr<TestResource> a = MakeTestResource("ring_a"), b = MakeTestResource("ring_b");
    a->AddDependency(b);
    b->AddDependency(a);
    manager.AddResource(a);
    manager.AddResource(b);
    testing::internal::CaptureStdout();
    manager.GetResource(StringHash("ring_a"), kTestType, true);
    manager.WaitForWorker(100);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(a->IsLoaded() && b->IsLoaded());
    EXPECT_EQ(a->m_loads + b->m_loads, 2);
    EXPECT_NE(log.find("depend on each other"), std::string::npos) << log;
    // Break the ring so that both can be freed.
    const_cast<Vant::Vector<SharedPtr<Resource>>&>(a->GetDependencies()).clear();
}

// Files reach plugins through the file system: parsed on the workers, loaded with their bytes,
// parsed and loaded again when they change, dropped when they go.
TEST(ResourceManager, FilesAreParsedLoadedReloadedAndDropped) {
    const std::string folder = MakeFolder();
    WriteFile(folder + "/a.txt", "one");
    WriteFile(folder + "/skip.dat", "not ours");
    Vant::Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());

    ResourceManager manager;
    manager.Init(&vfs, 2);
    TextPlugin* plugin =
        AddTextPlugin(manager, ResourcePlugin::kFlagScanMountedFiles | ResourcePlugin::kFlagLoadFromFile);
    RecordingListener listener;
    manager.AddListener(&listener, kTestType);
    manager.InitializePlugins();
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(plugin->Parsed(), std::vector<std::string>{"a.txt"});

    SharedPtr<TestResource> first = manager.Load<TestResource>(StringHash("a.txt"), true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_text, "one");
    EXPECT_EQ(first->m_loadedBytes, "one");

    ReplaceFile(folder + "/a.txt", "two!");
    ASSERT_TRUE(WaitUntil([&] {
        SharedPtr<TestResource> now = Find(manager, "a.txt");
        return now && now != first && now->IsLoaded();
    }));
    SharedPtr<TestResource> second = Find(manager, "a.txt");
    EXPECT_EQ(second->m_loadedBytes, "two!");
    EXPECT_EQ(first->m_loadedBytes, "one"); // the old one lives on with whoever holds it
    manager.WaitForWorker(100);
    EXPECT_EQ(listener.Count("replaced a.txt"), 1);
    EXPECT_EQ(listener.Count("loaded a.txt"), 2);

    ReplaceFile(folder + "/b.txt", "late");
    ASSERT_TRUE(WaitUntil([&] { return Find(manager, "b.txt") != nullptr; }));
    EXPECT_EQ(Find(manager, "b.txt")->m_text, "late");

    ::unlink((folder + "/a.txt").c_str());
    ASSERT_TRUE(WaitUntil([&] { return Find(manager, "a.txt") == nullptr; }));
    EXPECT_EQ(listener.Count("removed a.txt"), 1);
    manager.Shutdown();
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Bad files and failed loads are logged; nothing stops, and nothing waits forever.
TEST(ResourceManager, ParseAndLoadFailuresAreLogged) {
    const std::string folder = MakeFolder();
    struct File {
        const char* m_name;
        const char* m_text;
        const char* m_logged; // null: parses
    };
    const File files[] = {
        {"good.txt", "fine", nullptr},
        {"thrown.txt", "throw", "ERROR: failed to parse `thrown.txt`: bad file"},
        {"refused.txt", "fail", "ERROR: failed to parse `refused.txt`"},
        {"badload.txt", "fine", nullptr},
    };
    for (const File& file : files)
        WriteFile(folder + "/" + file.m_name, file.m_text);
    Vant::Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    ResourceManager manager;
    manager.Init(&vfs, 3);
    AddTextPlugin(manager, ResourcePlugin::kFlagScanMountedFiles | ResourcePlugin::kFlagConcurrentParse);
    RecordingListener listener;
    manager.AddListener(&listener, kTestType);

    testing::internal::CaptureStdout();
    manager.InitializePlugins();
    SharedPtr<TestResource> badload = manager.Load<TestResource>(StringHash("badload.txt"), true);
    manager.WaitForWorker(100);
    const std::string log = testing::internal::GetCapturedStdout();

    for (const File& file : files) {
        EXPECT_EQ(Find(manager, file.m_name) != nullptr, file.m_logged == nullptr) << file.m_name;
        if (file.m_logged) {
            EXPECT_NE(log.find(file.m_logged), std::string::npos) << log;
        }
    }
    ASSERT_TRUE(badload);
    EXPECT_TRUE(badload->IsLoaded());
    EXPECT_NE(log.find("ERROR: failed to load `badload.txt`"), std::string::npos) << log;
    EXPECT_EQ(listener.Count("loaded badload.txt"), 0);
    manager.Shutdown();
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Only plugins that say so have their files parsed on several workers at once.
TEST(ResourceManager, ParsingIsSerialUnlessThePluginParsesConcurrently) {
    const std::string folder = MakeFolder();
    for (int i = 0; i < 24; ++i)
        WriteFile(folder + "/file" + std::to_string(i) + ".txt", "text");
    Vant::Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    ResourceManager manager;
    manager.Init(&vfs, 4);
    TextPlugin* plugin = AddTextPlugin(manager, ResourcePlugin::kFlagScanMountedFiles);
    manager.InitializePlugins();
    EXPECT_EQ(plugin->GetResourceCount(), 24u);
    EXPECT_EQ(plugin->m_mostInFlight.load(), 1);
    manager.Shutdown();
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Files of an extension wait for the files of the extensions it depends on, whichever plugin
// owns those, and a change of one of those reparses every file that depends on it.
TEST(ResourceManager, ExtensionDependenciesOrderParsing) {
    const std::string folder = MakeFolder();
    Vant::Vfs vfs;
    ResourceManager manager;
    manager.Init(&vfs, 4);
    TextPlugin::ParseLog log;
    // The dependent kind's plugin comes first, so it hears of every change first.
    auto entities =
        Vant::MakeUnique<TextPlugin>(Vant::GetAllocatorCore(), ResourcePlugin::kFlagConcurrentParse, kTestType, &log);
    entities->RegisterExtension("ent", {"ess", "td"});
    manager.AddPlugin(std::move(entities));
    auto settings = Vant::MakeUnique<TextPlugin>(Vant::GetAllocatorCore(), ResourcePlugin::kFlagConcurrentParse,
                                                 OtherResource::GetStaticType(), &log);
    settings->RegisterExtension("ess");
    manager.AddPlugin(std::move(settings));
    manager.InitializePlugins();

    // In path order the two kinds alternate.
    for (int i = 0; i < 12; ++i) {
        WriteFile(folder + "/f" + std::to_string(10 + i) + ".ent", "entity");
        WriteFile(folder + "/f" + std::to_string(10 + i) + ".ess", "settings");
    }
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    manager.WaitForWorker(100);
    const auto isEnt = [](const std::string& path) { return path.substr(path.size() - 4) == ".ent"; };
    const auto parsed = [&] {
        std::lock_guard<std::mutex> lock(log.m_mutex);
        return log.m_paths;
    };
    std::vector<std::string> order = parsed();
    ASSERT_EQ(order.size(), 24u);
    EXPECT_TRUE(std::is_partitioned(order.begin(), order.end(), [&](const std::string& p) { return !isEnt(p); }))
        << "a settings file was parsed after an entity file";

    ReplaceFile(folder + "/f10.ess", "changed settings");
    ASSERT_TRUE(WaitUntil([&] { return parsed().size() == 24u + 13u; }));
    manager.WaitForWorker(100);
    order = parsed();
    EXPECT_EQ(order.size(), 37u);
    EXPECT_EQ(order[24], "f10.ess");
    EXPECT_EQ(std::count_if(order.begin() + 25, order.end(), isEnt), 12);
    manager.Shutdown();
    std::system(("rm -rf '" + folder + "'").c_str());
}

namespace {

class Note : public Vant::ResourceImpl<Note> {
public:
    using ResourceImpl::ResourceImpl;
    std::string m_text;
};

class NotePlugin : public Vant::SimpleResourcePlugin<Note> {
public:
    NotePlugin() : SimpleResourcePlugin({"note"}) {}

protected:
    bool Read(Note& note, Vant::SeekableStream& stream, UtfStringView) override {
        note.m_text = ReadAll(stream);
        return note.m_text != "fail";
    }
};

} // namespace

TEST(SimpleResourcePlugin, OneResourcePerFileReplacedWhenItChanges) {
    const std::string folder = MakeFolder();
    ::mkdir((folder + "/notes").c_str(), 0755);
    WriteFile(folder + "/notes/first.note", "hello");
    WriteFile(folder + "/notes/broken.note", "fail");
    Vant::Vfs vfs;
    ASSERT_TRUE(vfs.MountSync("", Folder(folder)).Succeeded());
    ResourceManager manager;
    manager.Init(&vfs, 2);
    manager.AddPlugin(Vant::MakeUnique<NotePlugin>(Vant::GetAllocatorCore()));
    testing::internal::CaptureStdout();
    manager.InitializePlugins();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ERROR: failed to parse `notes/broken.note`"), std::string::npos) << log;

    SharedPtr<Note> first = manager.Load<Note>(StringHash("notes/first.note"), true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_text, "hello");
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_FALSE(manager.Get<Note>(StringHash("notes/broken.note")));

    ReplaceFile(folder + "/notes/first.note", "hello again");
    ASSERT_TRUE(WaitUntil([&] {
        SharedPtr<Note> now = manager.Get<Note>(StringHash("notes/first.note"));
        return now && now->m_text == "hello again" && now->IsLoaded();
    }));
    manager.Shutdown();
    std::system(("rm -rf '" + folder + "'").c_str());
}
