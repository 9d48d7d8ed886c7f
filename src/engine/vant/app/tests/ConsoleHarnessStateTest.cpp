#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/console/TextInputOwnership.h"
#include "engine/vant/app/harness/ConsoleHarnessState.h"
#include "engine/vant/app/harness/HarnessInput.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace ConsoleHarnessStateTest {

// Hands out its chunks one per read, then ends.
class ChunkedInput final : public Vant::HarnessInput {
public:
    explicit ChunkedInput(std::vector<std::string> chunks) : m_chunks(std::move(chunks)) {}
    bool Read(Vant::UtfString& arrived) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_next == m_chunks.size())
            return false;
        arrived += m_chunks[m_next++].c_str();
        return true;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_chunks;
    std::size_t m_next = 0;
};

TEST(ConsoleHarnessState, RunsEveryInputLineThroughTheConsoleThenQuits) {
    Vant::ConfigVarRegistry registry;
    Vant::TextInputOwnership ownership;
    Vant::ConfigVariable<float> sensitivity("mouse_sensitivity", Vant::kConfigFlagApplication, 1.0f, &registry);
    Vant::ConfigVariable<bool> disable("disable_rendering", Vant::kConfigFlagDebug, false, &registry);
    Vant::Console console(&registry, &ownership);
    // Lines split across reads, a Windows line end, and a last line without its break.
    ChunkedInput input({"mouse_sensitivity\nset mouse_sens", "itivity 2.5\r\nmouse_sensitivity\n", "",
                        "toggle disable_rendering 0 1\nmouse_sensitvity 3\ndisable_rendering"});
    int quits = 0;
    Vant::ConsoleHarnessState state(console, input, [&quits] { ++quits; });
    ASSERT_EQ(state.OnEnter(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (quits == 0 && std::chrono::steady_clock::now() < deadline) {
        state.OnUpdate(0.033f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.OnUpdate(0.033f);
    state.OnLeave();
    EXPECT_EQ(quits, 1);
    Vant::Vector<Vant::UtfString> history;
    console.GetHistory(history);
    std::vector<std::string> lines;
    for (const Vant::UtfString& line : history)
        lines.emplace_back(line.c_str());
    EXPECT_EQ(lines, (std::vector<std::string>{"mouse_sensitivity \"1\"", "mouse_sensitivity \"2.5\"",
                                               "Syntax error: mouse_sensitvity 3", "disable_rendering \"1\""}));
}

} // namespace ConsoleHarnessStateTest
