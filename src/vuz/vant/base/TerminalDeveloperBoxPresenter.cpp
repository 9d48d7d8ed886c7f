#include "vuz/vant/base/TerminalDeveloperBoxPresenter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "vuz/vant/base/NonInteractiveDeveloperBoxPresenter.h"

namespace Vant {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

int TerminalDeveloperBoxPresenter::Present(const DeveloperBoxReport& report) {
    if (!isatty(STDIN_FILENO)) {
        NonInteractiveDeveloperBoxPresenter fallback;
        return fallback.Present(report);
    }
    std::fprintf(stderr, "%s", FormatReport(report).c_str());
    std::string prompt;
    for (std::size_t i = 0; i < report.buttons.size(); ++i) {
        prompt += '[';
        prompt += std::to_string(i + 1);
        prompt += "] ";
        prompt += ButtonLabel(report.buttons[i]);
        prompt += "  ";
    }
    for (;;) {
        std::fprintf(stderr, "%s> ", prompt.c_str());
        std::fflush(stderr);
        char line[128];
        if (!std::fgets(line, sizeof(line), stdin))
            return 0; // end of input: the box was closed
        std::string answer = Lower(line);
        while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back())))
            answer.pop_back();
        const long number = std::strtol(answer.c_str(), nullptr, 10);
        if (number >= 1 && static_cast<std::size_t>(number) <= report.buttons.size())
            return report.buttons[static_cast<std::size_t>(number) - 1];
        for (int button : report.buttons)
            if (!answer.empty() && answer == Lower(ButtonLabel(button)))
                return button;
    }
}

} // namespace Vant
