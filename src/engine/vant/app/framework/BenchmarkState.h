#pragma once

#include <cstdint>
#include <functional>

#include "engine/vant/app/framework/BaseFrameworkState.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

class ProfilerCollectPlugin;
struct BenchmarkResults;

// Measures one timed run for performance comparison, on the main thread. It waits `delay` seconds
// of logic time, then records the rendered frame times and clears the plug-in's statistics; after
// `length` more seconds it computes the results, writes them to "<name>.zds" and presents them.
// The log markers "#BENCHMARK_START: ", "#BENCHMARK_END: " and, every 5 s after the end until the
// state leaves, "#BENCHMARK_PING: ", each followed by the name, let a harness follow the run.
class BenchmarkState : public BaseFrameworkState {
public:
    using QuitRequest = std::function<void()>;
    // A blocking message window: title and text.
    using Dialog = std::function<void(const UtfString& title, const UtfString& text)>;

    // The plug-in outlives the state. Length and delay in seconds.
    BenchmarkState(ProfilerCollectPlugin* plugin, UtfStringView name, float length, float delay,
                   QuitRequest requestQuit = QuitRequest());
    ~BenchmarkState() override;

    VANT_SELF_AWARE_TYPE(BenchmarkState)

    std::int32_t OnEnter() override;
    void OnUpdate(float dt) override;
    // Asks the application to quit.
    std::int32_t OnLeave() override;
    // Logs the report, shows it in a dialog titled "Benchmark results: <name>" and leaves.
    virtual void ShowResults(const BenchmarkResults& results);

    // Where the dialog goes; without one the report goes to standard error.
    void SetDialog(Dialog dialog) { m_dialog = std::move(dialog); }
    // The folder of the data file; empty (the default) for the working directory.
    void SetDataFolder(UtfStringView folder) { m_dataFolder = UtfString(folder); }
    // The data file's path: the folder, the name and ".zds", in native separators.
    UtfString GetDataFilePath() const;
    const UtfString& GetName() const { return m_name; }

private:
    struct Timer {
        bool armed = false;
        std::int64_t entry = 0;
        std::int64_t deadline = 0;
    };

    void FinishRun();

    float m_length;
    float m_delay;
    UtfString m_name;
    float m_pingAccumulator = 0.0f;
    float m_pingInterval = 5.0f;
    Timer m_endTimer;
    Timer m_startTimer;
    ProfilerCollectPlugin* m_plugin;
    QuitRequest m_requestQuit;
    Dialog m_dialog;
    UtfString m_dataFolder;
};

} // namespace Vant
