#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <lua.hpp>

#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/base/DeveloperBoxPresenter.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/script/Lua.h"

namespace LuaTestSupport {

// Answers with a chosen button and keeps every report it was shown.
class RecordingPresenter : public Vant::DeveloperBoxPresenter {
public:
    int Present(const Vant::DeveloperBoxReport& report) override {
        reports.push_back(report);
        return answer;
    }
    std::vector<Vant::DeveloperBoxReport> reports;
    int answer = Vant::DeveloperBoxButton_IgnoreOnce;
};

// Both report dialogs off (reports go to the log), a recording presenter, and restores all three.
class ScopedLuaReports {
public:
    ScopedLuaReports(bool assertDialog = false, bool crashDialog = false)
        : m_assertDialog(Vant::GetShowAssertDialog()), m_crashDialog(Vant::GetShowCrashDialog()) {
        Vant::SetShowAssertDialog(assertDialog);
        Vant::SetShowCrashDialog(crashDialog);
        Vant::SetDeveloperBoxPresenter(&presenter);
    }
    ~ScopedLuaReports() {
        Vant::SetDeveloperBoxPresenter(nullptr);
        Vant::SetShowAssertDialog(m_assertDialog);
        Vant::SetShowCrashDialog(m_crashDialog);
    }
    ScopedLuaReports(const ScopedLuaReports&) = delete;
    ScopedLuaReports& operator=(const ScopedLuaReports&) = delete;

    RecordingPresenter presenter;

private:
    bool m_assertDialog;
    bool m_crashDialog;
};

inline Vant::MemoryStream StreamOfText(const std::string& text) {
    Vant::MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    return stream;
}

// Runs the text as the named script; the status.
inline int RunText(lua_State* state, const std::string& text, const char* scriptName) {
    Vant::MemoryStream chunk = StreamOfText(text);
    return Vant::RunLuaScript(state, chunk, Vant::StringHash(scriptName));
}

// What the action writes to standard output (the log), and the action's own result through `out`.
inline std::string CaptureLog(const std::function<void()>& action) {
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

inline std::size_t CountOf(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

inline std::string GlobalString(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    std::size_t length = 0;
    const char* text =
        lua_isboolean(state, -1) ? (lua_toboolean(state, -1) ? "true" : "false") : lua_tolstring(state, -1, &length);
    if (lua_isboolean(state, -1))
        length = std::strlen(text);
    std::string value = text ? std::string(text, length) : std::string("<") + luaL_typename(state, -1) + ">";
    lua_pop(state, 1);
    return value;
}

} // namespace LuaTestSupport
