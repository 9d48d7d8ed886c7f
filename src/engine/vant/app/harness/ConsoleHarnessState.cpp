#include "engine/vant/app/harness/ConsoleHarnessState.h"

#include <chrono>
#include <string>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/harness/HarnessInput.h"

namespace Vant {
namespace {

constexpr std::chrono::milliseconds kConsoleHarnessPollPeriod(5);

} // namespace

ConsoleHarnessState::ConsoleHarnessState(Console& console, HarnessInput& input, std::function<void()> requestQuit)
    : m_console(console), m_input(input), m_requestQuit(std::move(requestQuit)) {}

ConsoleHarnessState::~ConsoleHarnessState() { StopReader(); }

std::int32_t ConsoleHarnessState::OnEnter() {
    m_console.Init(nullptr);
    m_stopReading = false;
    m_inputEnded = false;
    m_quitRequested = false;
    m_reader = std::thread([this] { ReadLines(); });
    return 0;
}

void ConsoleHarnessState::ReadLines() {
    // Bytes, not characters: a line break ends a line wherever it falls.
    std::string pending;
    bool open = true;
    while (open && !m_stopReading) {
        UtfString arrived;
        open = m_input.Read(arrived);
        pending.append(arrived.data(), arrived.size());
        std::size_t start = 0;
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
            std::size_t size = end - start;
            // Lines from Windows editors end in "\r\n".
            if (size > 0 && pending[start + size - 1] == '\r')
                --size;
            m_lines.Push(UtfString(UtfStringView(pending.data() + start, size)));
            start = end + 1;
        }
        pending.erase(0, start);
        if (open && arrived.empty())
            std::this_thread::sleep_for(kConsoleHarnessPollPeriod);
    }
    // The last line may lack its line break.
    if (!pending.empty() && !m_stopReading)
        m_lines.Push(UtfString(UtfStringView(pending.data(), pending.size())));
    m_inputEnded = true;
}

void ConsoleHarnessState::OnUpdate(float) {
    // Read before draining: a line queued before the end is then sure to be seen.
    const bool ended = m_inputEnded;
    UtfString line;
    while (m_lines.TryPop(line))
        m_console.Execute(line);
    if (ended && !m_quitRequested) {
        m_quitRequested = true;
        if (m_requestQuit)
            m_requestQuit();
    }
}

std::int32_t ConsoleHarnessState::OnLeave() {
    StopReader();
    return 0;
}

void ConsoleHarnessState::StopReader() {
    m_stopReading = true;
    if (m_reader.joinable())
        m_reader.join();
}

} // namespace Vant
