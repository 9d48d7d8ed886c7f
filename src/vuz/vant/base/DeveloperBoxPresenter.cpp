#include "vuz/vant/base/DeveloperBoxPresenter.h"

namespace Vant {

const char* DeveloperBoxPresenter::ButtonLabel(int button) {
    switch (button) {
    case DeveloperBoxButton_IgnoreOnce:
        return "Ignore 1";
    case DeveloperBoxButton_IgnoreFive:
        return "Ignore 5";
    case DeveloperBoxButton_IgnoreAll:
        return "Ignore all";
    case DeveloperBoxButton_Break:
        return "Break";
    case DeveloperBoxButton_Abort:
        return "Abort";
    case DeveloperBoxButton_Ok:
        return "Ok";
    default:
        return "";
    }
}

std::string DeveloperBoxPresenter::FormatReport(const DeveloperBoxReport& report) {
    static const char* const kKinds[] = {"Information", "Error", "Assertion"};
    std::string text = "[";
    if (!report.title.empty())
        text += report.title + " - ";
    text += report.kind >= 0 && report.kind <= 2 ? kKinds[report.kind] : "Message";
    text += "] ";
    text += report.message.empty() ? "\n" : report.message;
    if (!report.location.empty())
        text += "  at " + report.location + "\n";
    text += report.detail;
    return text;
}

} // namespace Vant
