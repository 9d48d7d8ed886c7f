#pragma once

#include "engine/vant/app/harness/HarnessInput.h"

namespace Vant {

// The process's standard input. A closed or unreadable input counts as ended.
class StdinHarnessInput final : public HarnessInput {
public:
    bool Read(UtfString& arrived) override;

private:
    bool m_ended = false;
};

} // namespace Vant
