#pragma once

#include <string>
#include <vector>

namespace Vant {

// Buttons, by control identifier.
enum DeveloperBoxButton : int {
    DeveloperBoxButton_IgnoreOnce = 201,
    DeveloperBoxButton_IgnoreFive = 202,
    DeveloperBoxButton_IgnoreAll = 203,
    DeveloperBoxButton_Break = 204,
    DeveloperBoxButton_Abort = 205,
    DeveloperBoxButton_Ok = 206,
};

// What one box shows. The texts are prepared: long lines wrapped, Lua frames named, "\n" line ends.
struct DeveloperBoxReport {
    int kind = 0;
    std::string title;
    std::string message;
    std::string location;
    std::string detail;
    std::vector<int> buttons; // in the order shown
    int traceRows = 0;        // height of the trace field, in text rows
};

// Shows a report to a person and returns the identifier of the chosen button; any other value
// means the box was closed or could not be shown.
class DeveloperBoxPresenter {
public:
    virtual ~DeveloperBoxPresenter() = default;
    virtual int Present(const DeveloperBoxReport& report) = 0;

    // The label of a button ("Ignore all", "Abort", ...), "" for an unknown identifier.
    static const char* ButtonLabel(int button);
    // The report as plain text: "[title - kind] message", "  at location", then the trace.
    static std::string FormatReport(const DeveloperBoxReport& report);
};
} // namespace Vant
