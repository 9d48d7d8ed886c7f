#pragma once

#include <functional>

#include "engine/vant/entity/System.h"

namespace Vant {

// A named sub-task whose update calls a callable. Keeps the type name "System".
class LambdaSystem : public System {
public:
    // `taskName` is not copied: it must outlive the system (a string literal in practice).
    LambdaSystem(const char* taskName, std::function<void(float)> body);
    ~LambdaSystem() override;

    const char* GetTaskName() const override;
    using System::Update;
    // An empty body throws std::bad_function_call.
    void Update(float dt) override;

private:
    const char* m_taskName;
    std::function<void(float)> m_body;
};

} // namespace Vant
