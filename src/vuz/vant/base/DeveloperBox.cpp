#include "vuz/vant/base/DeveloperBox.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/win32/DebugApi.h"
#include "vuz/vant/base/DeveloperBoxApplication.h"
#include "vuz/vant/base/DeveloperBoxContext.h"
#include "vuz/vant/base/DeveloperBoxPresenter.h"
#include "vuz/vant/base/NonInteractiveDeveloperBoxPresenter.h"
#include "vuz/vant/base/ScriptNameStack.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/TerminalDeveloperBoxPresenter.h"

namespace Vant {

namespace {

constexpr std::size_t kLineWidth = 110;
constexpr int kMaxNestedBoxes = 2;
constexpr int kIgnoreFiveCount = 4;
constexpr int kIgnoreAllCount = 255;

enum Answer : int { Answer_Default = 0, Answer_Abort, Answer_Continue, Answer_Break };

std::atomic<DeveloperBoxPresenter*> g_presenter{nullptr};
std::atomic<DeveloperBoxApplication*> g_application{nullptr};
std::atomic<int> g_answer{Answer_Default};

thread_local int t_openBoxes = 0;

DeveloperBoxPresenter& CurrentPresenter() {
    if (DeveloperBoxPresenter* presenter = g_presenter.load())
        return *presenter;
    static TerminalDeveloperBoxPresenter terminal;
    static NonInteractiveDeveloperBoxPresenter nonInteractive;
    if (isatty(STDIN_FILENO) && isatty(STDERR_FILENO))
        return terminal;
    return nonInteractive;
}

void AppendWrapped(std::string& out, const std::string& line) {
    if (line.empty()) {
        out += '\n';
        return;
    }
    for (std::size_t at = 0; at < line.size(); at += kLineWidth) {
        out.append(line, at, kLineWidth);
        out += '\n';
    }
}

} // namespace

namespace DeveloperBox {

std::string PrepareText(const char* text, const std::vector<std::uint32_t>& scripts) {
    std::string out;
    if (!text || !*text)
        return out;
    std::vector<std::uint32_t> remaining = scripts;
    const char* at = text;
    for (;;) {
        const char* end = std::strchr(at, '\n');
        std::string line(at, end ? static_cast<std::size_t>(end - at) : std::strlen(at));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!remaining.empty() && line.find("lj_BC_FUNCC") != std::string::npos) {
            const StringHash script(remaining.back());
            remaining.pop_back();
            const char* name = script.GetString();
            char unnamed[16];
            if (!name) {
                std::snprintf(unnamed, sizeof(unnamed), "0x%08X", script.GetHash());
                name = unnamed;
            }
            line = "LUA SCRIPT: `";
            line += name;
            line += '`';
        }
        AppendWrapped(out, line);
        // A final line break ends the last line; it does not start an empty one.
        if (!end || end[1] == '\0')
            break;
        at = end + 1;
    }
    return out;
}

int TraceRows(const std::string& detail) {
    int rows = 1 + 2;
    for (char c : detail)
        rows += c == '\n';
    return rows < 20 ? 20 : (rows > 30 ? 30 : rows);
}

std::vector<int> ButtonsFor(int kind, bool debuggerPresent) {
    std::vector<int> buttons;
    if (kind == kDeveloperBoxAssertion) {
        buttons = {DeveloperBoxButton_IgnoreAll, DeveloperBoxButton_IgnoreFive, DeveloperBoxButton_IgnoreOnce};
        if (debuggerPresent)
            buttons.push_back(DeveloperBoxButton_Break);
    }
    buttons.push_back(kind == kDeveloperBoxError || kind == kDeveloperBoxAssertion ? DeveloperBoxButton_Abort
                                                                                   : DeveloperBoxButton_Ok);
    return buttons;
}

int ResultFor(int button) {
    switch (button) {
    case DeveloperBoxButton_Break:
        return kDeveloperBoxBreak;
    case DeveloperBoxButton_Abort:
        return kDeveloperBoxAbort;
    default:
        return kDeveloperBoxContinue;
    }
}

} // namespace DeveloperBox

int ShowDeveloperBox(int kind, const char* message, const char* detail, const char* location) {
    if (t_openBoxes >= kMaxNestedBoxes)
        return kDeveloperBoxAbort;
    ++t_openBoxes;

    DeveloperBoxReport report;
    report.kind = kind;
    if (DeveloperBoxApplication* application = g_application.load()) {
        const char* name = application->GetName();
        report.title = name ? name : "";
        if (application->IsExclusiveFullScreen())
            application->ForceMinimise();
    }
    const std::vector<std::uint32_t> scripts = ScriptNameStack::Copy();
    report.message = DeveloperBox::PrepareText(message, scripts);
    report.detail = DeveloperBox::PrepareText(detail, scripts);

    DeveloperBoxContext* context = DeveloperBoxContext::GetInstance();
    std::uint32_t locationHash = StringHash::kOffsetBasis;
    if (location && *location) {
        report.location = location;
        StringHash::CalcHashCString(location, locationHash);
    }
    context->SetCurrentLocation(locationHash);

    // An assertion the user chose to ignore at this location is counted off without a box.
    if (kind == kDeveloperBoxAssertion && context->ConsumeIgnore(locationHash)) {
        --t_openBoxes;
        return kDeveloperBoxContinue;
    }

    report.buttons = DeveloperBox::ButtonsFor(kind, IsDebuggerPresent());
    report.traceRows = DeveloperBox::TraceRows(report.detail);
    const int button = CurrentPresenter().Present(report);
    --t_openBoxes;

    if (button == DeveloperBoxButton_IgnoreFive)
        context->SetIgnoreCount(kIgnoreFiveCount);
    else if (button == DeveloperBoxButton_IgnoreAll)
        context->SetIgnoreCount(kIgnoreAllCount);
    return DeveloperBox::ResultFor(button);
}

void SetDeveloperBoxPresenter(DeveloperBoxPresenter* presenter) { g_presenter.store(presenter); }

void SetDeveloperBoxApplication(DeveloperBoxApplication* application) { g_application.store(application); }

void SetDeveloperBoxAnswer(const char* answer) {
    int value = Answer_Default;
    if (answer && std::strcmp(answer, "abort") == 0)
        value = Answer_Abort;
    else if (answer && std::strcmp(answer, "continue") == 0)
        value = Answer_Continue;
    else if (answer && std::strcmp(answer, "break") == 0)
        value = Answer_Break;
    g_answer.store(value);
}

std::string GetDeveloperBoxAnswer() {
    switch (g_answer.load()) {
    case Answer_Abort:
        return "abort";
    case Answer_Continue:
        return "continue";
    case Answer_Break:
        return "break";
    default:
        return "";
    }
}

} // namespace Vant
