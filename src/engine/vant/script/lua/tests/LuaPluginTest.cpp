#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "engine/vant/script/lua/LuaPlugin.h"
#include "engine/vant/script/lua/LuaScript.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/resource/ResourceManager.h"
#include "vuz/vant/resource/tests/ResourceTestSupport.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaEngineFunctions.h"
#include "vuz/vant/script/LuaObject.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"

namespace LuaPluginTest {

// A folder of scripts mounted after the plugin joined its manager, so that the files reach it as they
// would at run time.
class ScriptFolder {
public:
    ScriptFolder() : path(ResourceTest::MakeFolder()) {
        ::mkdir((path + "/scripts").c_str(), 0755);
        ResourceTest::WriteFile(path + "/scripts/util.lua", "return { answer = 42 }");
        ResourceTest::WriteFile(path + "/scripts/main.lua",
                                "local util = require('scripts/util.lua')\nreturn util.answer + 1");
        ResourceTest::WriteFile(path + "/scripts/broken.lua", "return {");
        ResourceTest::WriteFile(path + "/scripts/idle.lua", "return 'idle'");
        manager.Init(&vfs, 2);
        plugin = static_cast<Vant::LuaPlugin*>(
            manager.AddPlugin(Vant::MakeUnique<Vant::LuaPlugin>(Vant::GetAllocatorCore())));
        manager.AddListener(&listener, Vant::LuaScript::GetStaticType());
        manager.InitializePlugins();
        EXPECT_TRUE(
            vfs.MountSync("", Vant::SharedPtr<Vant::VfsArchive>(std::make_shared<Vant::VfsNativeArchive>(path.c_str())))
                .Succeeded());
        EXPECT_TRUE(ResourceTest::WaitUntil([&] {
            return Find("scripts/util.lua") && Find("scripts/main.lua") && Find("scripts/broken.lua") &&
                   Find("scripts/idle.lua");
        }));
    }
    ~ScriptFolder() {
        manager.Shutdown();
        std::system(("rm -rf '" + path + "'").c_str());
    }

    Vant::SharedPtr<Vant::LuaScript> Find(const char* name) const {
        return manager.Get<Vant::LuaScript>(Vant::StringHash(name));
    }
    Vant::SharedPtr<Vant::LuaScript> Load(const char* name) {
        return manager.Load<Vant::LuaScript>(Vant::StringHash(name), true);
    }

    std::string path;
    Vant::Vfs vfs;
    Vant::ResourceManager manager;
    Vant::LuaPlugin* plugin = nullptr;
    ResourceTest::RecordingListener listener;
};

// What a script's bytecode returns when run in a fresh state, as text.
std::string RunChunk(const Vant::SharedPtr<Vant::MemoryStream>& chunk, const char* name) {
    Vant::LuaStateHolder state = Vant::CreateLuaState();
    Vant::MemoryStream copy(*chunk);
    Vant::LuaObject result = Vant::RunLuaScriptForResult(state.get(), copy, Vant::StringHash(name));
    if (result.IsNil())
        return "<nil>";
    result.Push();
    lua_getglobal(state.get(), "tostring");
    lua_insert(state.get(), -2);
    lua_call(state.get(), 1, 1);
    std::string text = lua_tostring(state.get(), -1);
    lua_pop(state.get(), 1);
    return text;
}

} // namespace LuaPluginTest

// Files become scripts when found, bytecode when loaded, nothing again when unloaded; a script that does
// not compile is reported and still loads.
TEST(LuaPlugin, DeclaresCompilesAndUnloads) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaPluginTest::ScriptFolder folder;
    Vant::SharedPtr<Vant::LuaScript> util = folder.Find("scripts/util.lua");
    ASSERT_TRUE(util);
    EXPECT_FALSE(util->IsLoaded());
    EXPECT_FALSE(util->GetChunk());
    EXPECT_EQ(util->GetResourceTypeHash(), Vant::TypeHash(Vant::StringHash("LuaScript").GetHash()));

    ASSERT_EQ(folder.Load("scripts/util.lua"), util);
    EXPECT_TRUE(util->IsLoaded());
    ASSERT_TRUE(util->GetChunk());
    EXPECT_EQ(LuaPluginTest::RunChunk(util->GetChunk(), "scripts/util.lua").rfind("table: ", 0), 0u);

    std::string log = LuaTestSupport::CaptureLog([&] { ASSERT_TRUE(folder.Load("scripts/broken.lua")); });
    const std::size_t report = log.find("LUA: SyntaxError\nscripts/broken.lua\n");
    const std::size_t failed = log.find("Error : Compile error in scripts/broken.lua file.");
    const std::size_t loaded = log.find("LuaPlugin : Lua loaded scripts/broken.lua");
    EXPECT_EQ(LuaTestSupport::CountOf(log, "LUA:"), 1u) << log;
    EXPECT_TRUE(report < failed && failed < loaded && loaded != std::string::npos) << log;
    Vant::SharedPtr<Vant::LuaScript> broken = folder.Find("scripts/broken.lua");
    EXPECT_TRUE(broken->IsLoaded());
    // No bytecode: `require` reports that it does not load.
    ASSERT_TRUE(broken->GetChunk());
    EXPECT_EQ(broken->GetChunk()->GetSize(), 0);

    ASSERT_TRUE(folder.manager.Unload(util));
    EXPECT_TRUE(ResourceTest::WaitUntil([&] { return !util->GetChunk(); }));
}

// Backslashes in a path give the same script as forward slashes.
TEST(LuaPlugin, PathsWithBackslashesNameTheSameScript) {
    LuaPluginTest::ScriptFolder folder;
    Vant::MemoryStream empty;
    EXPECT_TRUE(folder.plugin->Parse(empty, "scripts\\deep\\unit.lua", false));
    Vant::SharedPtr<Vant::LuaScript> script = folder.Find("scripts/deep/unit.lua");
    ASSERT_TRUE(script);
    folder.plugin->Parse(empty, "scripts/deep/unit.lua", false);
    EXPECT_EQ(folder.Find("scripts/deep/unit.lua"), script);
    int count = 0;
    folder.manager.ForEachResource(Vant::LuaScript::GetStaticType(),
                                   [&](const Vant::SharedPtr<Vant::Resource>& resource) {
                                       count += resource->GetName() == "scripts/deep/unit.lua";
                                   });
    EXPECT_EQ(count, 1);
}

// A changed file that is loaded becomes a new script with new bytecode, and holders of the old one keep
// the old bytecode; a changed file that was never loaded stays as it is until loaded.
TEST(LuaPlugin, ChangedFilesReplaceLoadedScriptsOnly) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaPluginTest::ScriptFolder folder;
    Vant::SharedPtr<Vant::LuaScript> before = folder.Load("scripts/util.lua");
    Vant::SharedPtr<Vant::LuaScript> idle = folder.Find("scripts/idle.lua");
    ASSERT_TRUE(before && idle);

    ResourceTest::ReplaceFile(folder.path + "/scripts/idle.lua", "return 'changed'");
    ResourceTest::ReplaceFile(folder.path + "/scripts/util.lua", "return { answer = 7 }");
    ASSERT_TRUE(ResourceTest::WaitUntil([&] {
        Vant::SharedPtr<Vant::LuaScript> now = folder.Find("scripts/util.lua");
        return now && now != before && now->IsLoaded();
    }));
    folder.manager.WaitForWorker(100);
    Vant::SharedPtr<Vant::LuaScript> after = folder.Find("scripts/util.lua");
    EXPECT_EQ(folder.listener.Count("replaced scripts/util.lua"), 1);
    Vant::LuaStateHolder state = Vant::CreateLuaState(&folder.manager);
    ASSERT_EQ(LuaTestSupport::RunText(state.get(), "answer = require('scripts/util.lua').answer", "scripts/t.lua"), 0);
    EXPECT_EQ(LuaTestSupport::GlobalString(state.get(), "answer"), "7");
    ASSERT_TRUE(before->GetChunk());
    Vant::LuaStateHolder old = Vant::CreateLuaState();
    Vant::MemoryStream oldChunk(*before->GetChunk());
    Vant::LuaObject oldResult = Vant::RunLuaScriptForResult(old.get(), oldChunk, Vant::StringHash("scripts/util.lua"));
    oldResult.Push();
    lua_getfield(old.get(), -1, "answer");
    EXPECT_EQ(lua_tointeger(old.get(), -1), 42);
    lua_pop(old.get(), 2);

    EXPECT_EQ(folder.Find("scripts/idle.lua"), idle);
    EXPECT_FALSE(idle->IsLoaded());
    EXPECT_EQ(folder.listener.Count("replaced scripts/idle.lua"), 0);
    ASSERT_TRUE(folder.Load("scripts/idle.lua"));
    EXPECT_EQ(LuaPluginTest::RunChunk(idle->GetChunk(), "scripts/idle.lua"), "changed");
}

// `require` asks the scripts first (by resource name), then falls through to the file searchers; scripts
// ask whether resources exist without loading them.
TEST(LuaPlugin, RequireAndResourceExists) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaPluginTest::ScriptFolder folder;
    Vant::LuaStateHolder holder = Vant::CreateLuaState(&folder.manager);
    lua_State* state = holder.get();
    ASSERT_EQ(LuaTestSupport::RunText(state, R"(
      value = require('scripts/main.lua')
      same = require('scripts/util.lua') == require('scripts/util.lua')
      ok, missing = pcall(require, 'scripts/missing.lua')
    )",
                                      "scripts/t.lua"),
              0);
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "value"), "43");
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "same"), "true");
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "ok"), "false");
    const std::string missing = LuaTestSupport::GlobalString(state, "missing");
    EXPECT_NE(missing.find("module 'scripts/missing.lua' not found:scripts/missing.lua\n\tno file"), std::string::npos)
        << missing;

    // A script that does not compile: reported, then `require` goes on to the file searchers.
    const std::string log = LuaTestSupport::CaptureLog([&] {
        EXPECT_EQ(LuaTestSupport::RunText(state, "ok = pcall(require, 'scripts/broken.lua')", "scripts/t.lua"), 0);
    });
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "ok"), "false");
    EXPECT_EQ(LuaTestSupport::CountOf(log, "LUA: SyntaxError\nscripts/t.lua\n"), 1u) << log;

    Vant::RegisterEngineLuaFunctions(state);
    ASSERT_EQ(LuaTestSupport::RunText(state, R"(
      exists = table.concat({
        tostring(ResourceManager:ResourceExists('LuaScript', 'scripts/idle.lua')),
        tostring(ResourceManager:ResourceExists('LuaScript', 'scripts/nothing.lua')),
        tostring(ResourceManager:ResourceExists('Texture', 'scripts/idle.lua')),
        tostring((pcall(ResourceManager.ResourceExists, ResourceManager, 1))),
      }, ' ')
    )",
                                      "scripts/t.lua"),
              0);
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "exists"), "true false false false");
    EXPECT_FALSE(folder.Find("scripts/idle.lua")->IsLoaded());
}

// Scripts from memory are loaded whether or not they compile; a name already known keeps its script.
TEST(LuaPlugin, ScriptsFromSource) {
    LuaTestSupport::ScopedLuaReports reports;
    LuaPluginTest::ScriptFolder folder;
    Vant::MemoryStream good = LuaTestSupport::StreamOfText("return 'inline'");
    folder.plugin->AddScriptFromSource("graph##node", good);
    Vant::MemoryStream bad = LuaTestSupport::StreamOfText("return 'unfinished");
    const std::string log = LuaTestSupport::CaptureLog([&] { folder.plugin->AddScriptFromSource("graph##bad", bad); });
    EXPECT_EQ(LuaTestSupport::CountOf(log, "LUA: SyntaxError\ngraph##bad\n"), 1u) << log;
    Vant::MemoryStream other = LuaTestSupport::StreamOfText("return 'second'");
    folder.plugin->AddScriptFromSource("graph##node", other);

    Vant::SharedPtr<Vant::LuaScript> node = folder.Find("graph##node");
    Vant::SharedPtr<Vant::LuaScript> failed = folder.Find("graph##bad");
    ASSERT_TRUE(node && failed);
    EXPECT_TRUE(node->IsLoaded());
    EXPECT_TRUE(failed->IsLoaded());
    EXPECT_EQ(LuaPluginTest::RunChunk(node->GetChunk(), "graph##node"), "inline");
}
