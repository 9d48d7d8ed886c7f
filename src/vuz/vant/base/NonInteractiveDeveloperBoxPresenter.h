#pragma once

#include "vuz/vant/base/DeveloperBoxPresenter.h"

namespace Vant {

// For boxes nobody can see (tests, CI, a game without a terminal): writes the report to standard
// error and answers at once as the setting "developer_box_answer" says.
class NonInteractiveDeveloperBoxPresenter : public DeveloperBoxPresenter {
public:
    int Present(const DeveloperBoxReport& report) override;
    // The button the setting chooses among the report's buttons; 0 (closed) when it has none.
    static int ChooseAnswer(const DeveloperBoxReport& report);
};

} // namespace Vant
