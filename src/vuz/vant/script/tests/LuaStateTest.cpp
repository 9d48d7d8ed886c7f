#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

#include <lua.hpp>

#include "vuz/vant/script/LogicTime.h"
#include "vuz/vant/script/Lua.h"
#include "vuz/vant/script/LuaCallScope.h"
#include "vuz/vant/script/LuaEngineFunctions.h"
#include "vuz/vant/script/LuaObject.h"
#include "vuz/vant/script/tests/LuaTestSupport.h"

namespace LuaStateTest {

// The death tests read the log (standard output) on standard error.
void LogToStderr() { ::dup2(2, 1); }

// What a chunk returns, as text ("<type>" when neither a string nor a number).
std::string ResultOf(lua_State* state, const std::string& text) {
    const std::string chunk = "__result = tostring((function() " + text + " end)())";
    EXPECT_EQ(LuaTestSupport::RunText(state, chunk, "scripts/probe.lua"), 0) << text;
    return LuaTestSupport::GlobalString(state, "__result");
}

// A source whose reads stop after some bytes, as a file cut short does.
class ShortReadStream : public Vant::MemoryStream {
public:
    ShortReadStream(const std::string& text, std::int64_t readable) : m_readable(readable) {
        Write(text.data(), static_cast<std::int64_t>(text.size()));
        Seek(0, 0);
    }
    std::int64_t Read(void* buffer, std::int64_t size) override {
        const std::int64_t allowed = std::min(size, m_readable - Tell());
        return allowed > 0 ? Vant::MemoryStream::Read(buffer, allowed) : 0;
    }

private:
    std::int64_t m_readable;
};

} // namespace LuaStateTest

// Exactly the libraries scripts may use, and `require` asking the script resources first.
TEST(LuaState, OpensTheAllowedLibrariesOnly) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    ASSERT_NE(state, nullptr);
    const struct {
        const char* expression;
        const char* type;
    } cases[] = {
        {"return type(string)", "table"},
        {"return type(table)", "table"},
        {"return type(math)", "table"},
        {"return type(os)", "table"},
        {"return type(debug)", "table"},
        {"return type(bit)", "table"},
        {"return type(package)", "table"},
        {"return type(Assert)", "function"},
        {"return type(io)", "nil"},
        {"return type(jit)", "nil"},
        {"return type(os.clock)", "function"},
        {"return type(os.execute)", "nil"},
        {"return type(os.exit)", "nil"},
        {"return type(os.remove)", "nil"},
        {"return type(package.loadlib)", "nil"},
        {"return pcall(require, 'ffi')", "false"},
        {"return debug.getinfo(package.loaders[1], 'S').what", "C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LuaStateTest::ResultOf(state, c.expression), c.type) << c.expression;
}

// Every failed status is reported with its kind, the running script, the error and a traceback; the
// error stays on the stack and the program goes on.
TEST(LuaStatusReport, NamesTheKindScriptErrorAndTraceback) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    const struct {
        int status;
        const char* kind;
    } cases[] = {
        {LUA_ERRRUN, "LUA: Unknown error"},
        {LUA_ERRSYNTAX, "LUA: SyntaxError"},
        {LUA_ERRMEM, "LUA: Memory allocation error"},
        {LUA_ERRERR, "LUA: Error while handling error"},
        {LUA_YIELD, "LUA: Unknown error"},
        {42, "LUA: Unknown error"},
    };
    Vant::LuaCallScope scope(Vant::StringHash("scripts/report.lua"));
    for (const auto& c : cases) {
        lua_pushstring(state, "the error");
        int returned = -1;
        const std::string log = LuaTestSupport::CaptureLog([&] { returned = Vant::ReportLuaStatus(state, c.status); });
        EXPECT_EQ(returned, c.status);
        EXPECT_EQ(LuaTestSupport::CountOf(log, "LUA:"), 1u) << log;
        EXPECT_NE(log.find(std::string(c.kind) + "\nscripts/report.lua\nthe error\nstack traceback:"),
                  std::string::npos)
            << log;
        ASSERT_EQ(lua_gettop(state), 1);
        EXPECT_STREQ(lua_tostring(state, -1), "the error");
        lua_pop(state, 1);
    }

    // Success says nothing; an error value that is no text leaves the error line empty.
    EXPECT_EQ(LuaTestSupport::CaptureLog([&] { EXPECT_EQ(Vant::ReportLuaStatus(state, 0), 0); }), "");
    lua_newtable(state);
    const std::string log = LuaTestSupport::CaptureLog([&] { Vant::ReportLuaStatus(state, LUA_ERRRUN); });
    EXPECT_NE(log.find("LUA: Unknown error\nscripts/report.lua\n\nstack traceback:"), std::string::npos) << log;
    lua_pop(state, 1);
    EXPECT_TRUE(reports.presenter.reports.empty());
}

// With the assertion dialog the report is an error box under the script's name, and the program goes on
// unless the user aborts; with only the crash dialog it is a crash box, then the end.
TEST(LuaStatusReport, DialogSettingsDecideBetweenBoxAndAbort) {
    {
        LuaTestSupport::ScopedLuaReports reports(true, false);
        Vant::LuaStateHolder holder = Vant::CreateLuaState();
        EXPECT_EQ(LuaTestSupport::RunText(holder.get(), "x = = 1", "scripts/boxed.lua"), LUA_ERRSYNTAX);
        ASSERT_EQ(reports.presenter.reports.size(), 1u);
        const Vant::DeveloperBoxReport& report = reports.presenter.reports[0];
        EXPECT_EQ(report.kind, 2);
        EXPECT_EQ(report.message.rfind("LUA: SyntaxError", 0), 0u);
        EXPECT_EQ(report.location, "scripts/boxed.lua");
        EXPECT_NE(report.detail.find("scripts/boxed.lua:1:"), std::string::npos) << report.detail;
        // Still usable.
        EXPECT_EQ(LuaTestSupport::RunText(holder.get(), "x = 1", "scripts/boxed.lua"), 0);
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LuaStateTest::LogToStderr();
            LuaTestSupport::ScopedLuaReports reports(true, false);
            reports.presenter.answer = Vant::DeveloperBoxButton_Abort;
            Vant::LuaStateHolder holder = Vant::CreateLuaState();
            LuaTestSupport::RunText(holder.get(), "x = = 1", "scripts/boxed.lua");
        },
        "VANT_ABORT\\( LUA: SyntaxError \\)");
    EXPECT_DEATH(
        {
            LuaStateTest::LogToStderr();
            LuaTestSupport::ScopedLuaReports reports(false, true);
            Vant::LuaStateHolder holder = Vant::CreateLuaState();
            LuaTestSupport::RunText(holder.get(), "error('late')", "scripts/crashing.lua");
        },
        "VANT_ABORT\\( LUA: Unknown error \\)");
}

// Loading and running chunks: errors are reported once, under the chunk's name, and nothing is lost.
TEST(LuaChunks, RunReportsSyntaxAndRuntimeErrorsAndGoesOn) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    const struct {
        const char* text;
        int status;
        const char* logged; // null: nothing is logged
    } cases[] = {
        {"counter = (counter or 0) + 1", 0, nullptr},
        {"counter = = 2", LUA_ERRSYNTAX, "LUA: SyntaxError\nscripts/chunk.lua\nscripts/chunk.lua:1:"},
        {"local t = nil\ncounter = t.field", LUA_ERRRUN, "LUA: Unknown error\nscripts/chunk.lua\nscripts/chunk.lua:2:"},
        {"error({})", LUA_ERRRUN, "LUA: Unknown error\nscripts/chunk.lua\n\n"},
        {"", 0, nullptr},
        {"\x1bLJ\x02garbage", LUA_ERRSYNTAX, "LUA: SyntaxError"},
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string log =
            LuaTestSupport::CaptureLog([&] { status = LuaTestSupport::RunText(state, c.text, "scripts/chunk.lua"); });
        EXPECT_EQ(status, c.status) << c.text;
        if (c.logged) {
            EXPECT_EQ(LuaTestSupport::CountOf(log, "LUA:"), 1u) << log;
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "") << c.text;
        }
        EXPECT_EQ(lua_gettop(state), 0) << c.text;
    }
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "counter"), "1");
}

TEST(LuaChunks, RunForResultHoldsTheResultOrNil) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    Vant::MemoryStream good = LuaTestSupport::StreamOfText("return { name = 'turret', range = 12 }");
    Vant::LuaObject object = Vant::RunLuaScriptForResult(state, good, Vant::StringHash("scripts/turret.lua"));
    ASSERT_FALSE(object.IsNil());
    EXPECT_EQ(object.GetScriptName().GetHash(), Vant::StringHash("scripts/turret.lua").GetHash());
    EXPECT_EQ(lua_gettop(state), 0);
    object.Push();
    lua_getfield(state, -1, "range");
    EXPECT_EQ(lua_tointeger(state, -1), 12);
    lua_pop(state, 2);

    // Copies hold their own reference: the value outlives the original.
    Vant::LuaObject copy = object;
    object.Reset();
    copy.Push();
    EXPECT_TRUE(lua_istable(state, -1));
    lua_pop(state, 1);

    for (const char* text : {"return = 1", "error('no')", "return nil", "return"}) {
        Vant::MemoryStream chunk = LuaTestSupport::StreamOfText(text);
        LuaTestSupport::CaptureLog([&] {
            EXPECT_TRUE(Vant::RunLuaScriptForResult(state, chunk, Vant::StringHash("scripts/turret.lua")).IsNil())
                << text;
        });
        EXPECT_EQ(lua_gettop(state), 0) << text;
    }
}

// Compiled bytecode keeps its debug information and runs in another state; only text is compiled.
TEST(LuaChunks, CompileMakesBytecodeThatRunsElsewhere) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder compiler = Vant::CreateLuaState();
    Vant::MemoryStream source =
        LuaTestSupport::StreamOfText("local value = 7\n\nfunction Broken() error('line three') end\n"
                                     "return value * 6");
    source.Seek(5, 0); // the whole stream is compiled, wherever it stands
    Vant::MemoryStream bytecode;
    ASSERT_EQ(Vant::CompileLuaScript(compiler.get(), source, bytecode, Vant::StringHash("scripts/compiled.lua")), 0);
    ASSERT_GT(bytecode.GetSize(), 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytecode.GetData()), 3), "\x1bLJ");
    compiler.reset();

    Vant::LuaStateHolder runner = Vant::CreateLuaState();
    Vant::LuaObject result =
        Vant::RunLuaScriptForResult(runner.get(), bytecode, Vant::StringHash("scripts/compiled.lua"));
    ASSERT_FALSE(result.IsNil());
    result.Push();
    EXPECT_EQ(lua_tointeger(runner.get(), -1), 42);
    lua_pop(runner.get(), 1);
    EXPECT_EQ(LuaStateTest::ResultOf(runner.get(), "return select(2, pcall(Broken))"),
              "scripts/compiled.lua:3: line three");

    const struct {
        const char* text;
        int status;
    } failures[] = {
        {"function (", LUA_ERRSYNTAX},
        {"\x1bLJ\x02\x00\x00", LUA_ERRSYNTAX}, // bytecode from outside is never taken as a source
    };
    for (const auto& c : failures) {
        Vant::MemoryStream bad = LuaTestSupport::StreamOfText(c.text);
        Vant::MemoryStream out;
        Vant::LuaStateHolder state = Vant::CreateLuaState();
        int status = -1;
        const std::string log = LuaTestSupport::CaptureLog(
            [&] { status = Vant::CompileLuaScript(state.get(), bad, out, Vant::StringHash("scripts/bad.lua")); });
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out.GetSize(), 0);
        EXPECT_EQ(LuaTestSupport::CountOf(log, "LUA: SyntaxError\nscripts/bad.lua\n"), 1u) << log;
        EXPECT_EQ(lua_gettop(state.get()), 0);
    }

    // A source read only in part is an error, though its first part compiles.
    LuaStateTest::ShortReadStream cut("return 1 + 2 + 3", 8);
    Vant::MemoryStream out;
    Vant::LuaStateHolder state = Vant::CreateLuaState();
    int status = -1;
    const std::string log = LuaTestSupport::CaptureLog(
        [&] { status = Vant::CompileLuaScript(state.get(), cut, out, Vant::StringHash("scripts/cut.lua")); });
    EXPECT_EQ(status, LUA_ERRFILE);
    EXPECT_EQ(out.GetSize(), 0);
    EXPECT_NE(log.find("LUA: Unknown error\nscripts/cut.lua\nscripts/cut.lua: read 8 of 16 bytes of the source"),
              std::string::npos)
        << log;
}

// `Assert`: true passes silently; false shows an information box naming the script, and returns false;
// arguments of other types are the binding's overload error.
TEST(LuaAssert, FalseReportsTheScriptAndReturnsFalse) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    EXPECT_EQ(LuaTestSupport::RunText(state, "ok = Assert(true, 'fine')", "scripts/assert.lua"), 0);
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "ok"), "true");
    EXPECT_TRUE(reports.presenter.reports.empty());

    EXPECT_EQ(LuaTestSupport::RunText(state, "ok = Assert(1 > 2, 'numbers broke')", "scripts/assert.lua"), 0);
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "ok"), "false");
    ASSERT_EQ(reports.presenter.reports.size(), 1u);
    EXPECT_EQ(reports.presenter.reports[0].kind, 0);
    EXPECT_EQ(reports.presenter.reports[0].message.rfind(
                  "LUA SCRIPT: scripts/assert.lua\nASSERTION FAILED: numbers broke", 0),
              0u)
        << reports.presenter.reports[0].message;
    EXPECT_NE(reports.presenter.reports[0].detail.find("stack traceback:"), std::string::npos);

    EXPECT_EQ(LuaTestSupport::RunText(state, "ok, why = pcall(Assert, 1, 'x')", "scripts/assert.lua"), 0);
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "ok"), "false");
    EXPECT_EQ(LuaTestSupport::GlobalString(state, "why").rfind("No matching overload found, candidates:\n", 0), 0u)
        << LuaTestSupport::GlobalString(state, "why");
    EXPECT_EQ(reports.presenter.reports.size(), 1u);
}

// A run-time error in a call that native code makes into a script ends the program with a crash report.
TEST(LuaCrashDeathTest, ErrorInsideANativeCallIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LuaStateTest::LogToStderr();
            LuaTestSupport::ScopedLuaReports reports;
            Vant::LuaStateHolder holder = Vant::CreateLuaState();
            Vant::MemoryStream chunk = LuaTestSupport::StreamOfText("return function() error('gears jammed') end");
            Vant::LuaObject function =
                Vant::RunLuaScriptForResult(holder.get(), chunk, Vant::StringHash("scripts/mech.lua"));
            function.Call();
        },
        "CRASH: LUA SCRIPT: scripts/mech.lua\nLUA ERROR: scripts/mech.lua:1: gears jammed\nstack traceback:"
        "(.|\n)*LUA CRASH: LUA SCRIPT: scripts/mech.lua");
}

// With no script running on the reporting thread, a report names the script pushed last by any thread,
// even one that has returned.
TEST(LuaCallScope, ReportsFallBackToTheLastScriptOfAnyThread) {
    std::thread([] { Vant::LuaCallScope scope(Vant::StringHash("scripts/elsewhere.lua")); }).join();
    EXPECT_STREQ(Vant::GetCurrentScriptText(), "scripts/elsewhere.lua");
    {
        Vant::LuaCallScope outer(Vant::StringHash("scripts/outer.lua"));
        {
            Vant::LuaCallScope inner(Vant::StringHash("scripts/inner.lua"));
            EXPECT_STREQ(Vant::GetCurrentScriptText(), "scripts/inner.lua");
        }
        EXPECT_STREQ(Vant::GetCurrentScriptText(), "scripts/outer.lua");
    }
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_pushstring(holder.get(), "late failure");
    const std::string log = LuaTestSupport::CaptureLog([&] { Vant::ReportLuaStatus(holder.get(), LUA_ERRRUN); });
    EXPECT_NE(log.find("LUA: Unknown error\nscripts/inner.lua\nlate failure\n"), std::string::npos) << log;
}

// The engine's functions for scripts, as the Lua registry binds them.
TEST(LuaEngineFunctions, FlagsAndLogicTime) {
    LuaTestSupport::ScopedLuaReports reports;
    Vant::LuaStateHolder holder = Vant::CreateLuaState();
    lua_State* state = holder.get();
    Vant::RegisterEngineLuaFunctions(state);
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"return IsEnumFlagSet(0, 0)", "true"},          {"return IsEnumFlagSet(4, 0)", "false"},
        {"return IsEnumFlagSet(6, 2)", "true"},          {"return IsEnumFlagSet(5, 2)", "false"},
        {"return IsEnumFlagSet(-1, 8)", "true"},         {"return (pcall(IsEnumFlagSet, 'a', {}))", "false"},
        {"return type(ResourceManager.self)", "number"}, {"return (pcall(GetLogicTime, 1, 2))", "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LuaStateTest::ResultOf(state, c.expression), c.result) << c.expression;

    const std::uint64_t before = Vant::GetLogicTime();
    Vant::SetLogicTime(2500000);
    EXPECT_EQ(LuaStateTest::ResultOf(state, "return GetLogicTime()"), "2.5");
    Vant::SetLogicTime(before);
}
