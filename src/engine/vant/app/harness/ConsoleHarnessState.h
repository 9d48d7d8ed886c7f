#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "engine/vant/app/msm/LockedQueue.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class Console;
class HarnessInput;

// The harness's "console" state: a reader thread cuts the input into lines and queues them; the
// state's own thread (30 updates a second) runs each line through the console, as key bindings
// run theirs. The console prints to the log, so the state adds no output of its own. Once the
// input has ended and every line has run, it asks the application to quit.
class ConsoleHarnessState : public BaseFrameworkState {
public:
    // The console and the input outlive the state.
    ConsoleHarnessState(Console& console, HarnessInput& input, std::function<void()> requestQuit);
    ~ConsoleHarnessState() override;

    VANT_SELF_AWARE_TYPE(ConsoleHarnessState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    std::int32_t OnLeave() override;

private:
    void ReadLines();
    void StopReader();

    Console& m_console;
    HarnessInput& m_input;
    std::function<void()> m_requestQuit;
    LockedQueue<UtfString> m_lines;
    std::thread m_reader;
    std::atomic<bool> m_stopReading{false};
    std::atomic<bool> m_inputEnded{false};
    bool m_quitRequested = false;
};

} // namespace Vant
