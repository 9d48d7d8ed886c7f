#include "vuz/vant/base/NonInteractiveDeveloperBoxPresenter.h"

#include <algorithm>
#include <cstdio>

#include "vuz/vant/base/DeveloperBox.h"

namespace Vant {

namespace {

bool Has(const DeveloperBoxReport& report, int button) {
    return std::find(report.buttons.begin(), report.buttons.end(), button) != report.buttons.end();
}

} // namespace

int NonInteractiveDeveloperBoxPresenter::ChooseAnswer(const DeveloperBoxReport& report) {
    std::string answer = GetDeveloperBoxAnswer();
    if (answer.empty())
        answer = report.kind == kDeveloperBoxError ? "abort" : "continue";
    int button = 0;
    if (answer == "abort")
        button = DeveloperBoxButton_Abort;
    else if (answer == "break")
        button = DeveloperBoxButton_Break;
    else if (Has(report, DeveloperBoxButton_IgnoreOnce))
        button = DeveloperBoxButton_IgnoreOnce;
    else
        button = DeveloperBoxButton_Ok;
    // An answer the box does not offer: its only button for an information box, else closed.
    if (!Has(report, button))
        button = report.buttons.size() == 1 && report.buttons[0] == DeveloperBoxButton_Ok ? DeveloperBoxButton_Ok : 0;
    return button;
}

int NonInteractiveDeveloperBoxPresenter::Present(const DeveloperBoxReport& report) {
    const int button = ChooseAnswer(report);
    const char* label = ButtonLabel(button);
    std::fprintf(stderr, "%s[answered: %s]\n", FormatReport(report).c_str(), *label ? label : "closed");
    std::fflush(stderr);
    return button;
}

} // namespace Vant
