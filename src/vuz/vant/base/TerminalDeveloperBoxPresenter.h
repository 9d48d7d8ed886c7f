#pragma once

#include "vuz/vant/base/DeveloperBoxPresenter.h"

namespace Vant {

// Writes the report to standard error and reads the choice from standard input when that is a
// terminal; otherwise answers as the non-interactive presenter does.
class TerminalDeveloperBoxPresenter : public DeveloperBoxPresenter {
public:
    int Present(const DeveloperBoxReport& report) override;
};

} // namespace Vant
