#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vant {

class DeveloperBoxPresenter;
class DeveloperBoxApplication;

// Box kinds.
constexpr int kDeveloperBoxInformation = 0;
constexpr int kDeveloperBoxError = 1;
constexpr int kDeveloperBoxAssertion = 2;

// Results of ShowDeveloperBox.
constexpr int kDeveloperBoxBreak = 0;
constexpr int kDeveloperBoxAbort = 1;
constexpr int kDeveloperBoxContinue = 2;

// The modal developer box for information (kind 0), fatal errors (1) and assertions (2). The texts
// may be null or empty. Returns 0 break, 1 abort (also when two boxes are already open on this
// thread), 2 continue.
int ShowDeveloperBox(int kind, const char* message, const char* detail, const char* location);

// Null restores the default: the terminal presenter when standard input and error are terminals,
// else the non-interactive one.
void SetDeveloperBoxPresenter(DeveloperBoxPresenter* presenter);
// Null: no application object.
void SetDeveloperBoxApplication(DeveloperBoxApplication* application);

// The answer of boxes that nobody can see, "developer_box_answer": "abort", "continue" or "break";
// empty (the default) answers abort for fatal errors and continue for everything else.
void SetDeveloperBoxAnswer(const char* answer);
std::string GetDeveloperBoxAnswer();

// Parts of the box, open for tests and for other presenters.
namespace DeveloperBox {
// Wraps lines longer than 110 characters and replaces each native frame of the Lua machine by the
// name of the script it runs (innermost script first); `scripts` is a script name stack.
std::string PrepareText(const char* text, const std::vector<std::uint32_t>& scripts);
// Line count + 1 + 2, kept within 20 to 30.
int TraceRows(const std::string& detail);
std::vector<int> ButtonsFor(int kind, bool debuggerPresent);
int ResultFor(int button);
} // namespace DeveloperBox

} // namespace Vant
