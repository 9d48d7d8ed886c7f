// Console: executing typed lines and completing words, against the dispatcher a user would write
// otherwise: std::string tokens, a std::unordered_map of std::function commands and a
// std::unordered_map of settings; and a linear prefix scan over a std::vector<std::string>.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/console/ConsoleDict.h"
#include "engine/vant/app/console/TextInputOwnership.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace {

constexpr int kConsoleBenchVariables = 420;
constexpr int kConsoleBenchCommands = 100;
const char* const kConsoleBenchSetLine = "set r_max_fps 60";
const char* const kConsoleBenchFourPieces =
    "set r_max_fps 60;set r_setting_7 2;toggle r_setting_9 0 1;set r_max_fps 30";

// A console over a registry of about as many settings as the game declares.
struct ConsoleBenchWorld {
    ConsoleBenchWorld() {
        variables.push_back(
            std::make_unique<Vant::ConfigVariable<float>>("r_max_fps", Vant::kConfigFlagDebug, 0.0f, &registry));
        for (int i = 0; i < kConsoleBenchVariables; ++i) {
            const std::string name = "r_setting_" + std::to_string(i);
            variables.push_back(
                std::make_unique<Vant::ConfigVariable<float>>(name.c_str(), Vant::kConfigFlagDebug, 0.0f, &registry));
        }
        console = std::make_unique<Vant::Console>(&registry, &ownership);
        for (int i = 0; i < kConsoleBenchCommands; ++i)
            console->AddHandler(("cmd_" + std::to_string(i)).c_str(), [](const Vant::Cmd*, const auto&) {});
        console->Init(nullptr);
    }
    Vant::ConfigVarRegistry registry;
    Vant::TextInputOwnership ownership;
    std::vector<std::unique_ptr<Vant::ConfigVariable<float>>> variables;
    std::unique_ptr<Vant::Console> console;
};

// The peer dispatcher.
struct ConsoleBenchPeer {
    using Tokens = std::vector<std::string>;
    ConsoleBenchPeer() {
        settings["r_max_fps"] = "0";
        for (int i = 0; i < kConsoleBenchVariables; ++i)
            settings["r_setting_" + std::to_string(i)] = "0";
        commands["set"] = [this](const Tokens& tokens) {
            if (tokens.size() >= 3)
                settings[tokens[1]] = tokens[2];
        };
        commands["toggle"] = [this](const Tokens& tokens) {
            auto it = settings.find(tokens[1]);
            if (it == settings.end())
                return;
            for (std::size_t k = 2; k < tokens.size(); ++k) {
                if (tokens[k] == it->second) {
                    it->second = tokens[2 + (k - 1) % (tokens.size() - 2)];
                    return;
                }
            }
        };
        for (int i = 0; i < kConsoleBenchCommands; ++i)
            commands["cmd_" + std::to_string(i)] = [](const Tokens&) {};
        for (const auto& entry : settings)
            words.push_back(entry.first);
        for (const auto& entry : commands)
            words.push_back(entry.first);
    }
    static void Split(const std::string& text, char delimiter, std::vector<std::string>& out) {
        out.clear();
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find(delimiter, start);
            out.push_back(text.substr(start, end - start));
            if (end == std::string::npos)
                return;
            start = end + 1;
        }
    }
    void Execute(const std::string& line) {
        std::vector<std::string> pieces;
        Split(line, ';', pieces);
        Tokens tokens;
        for (const std::string& piece : pieces) {
            Split(piece, ' ', tokens);
            auto it = commands.find(tokens[0]);
            if (it != commands.end())
                it->second(tokens);
        }
    }
    std::unordered_map<std::string, std::string> settings;
    std::unordered_map<std::string, std::function<void(const Tokens&)>> commands;
    std::vector<std::string> words;
};

void BM_ConsoleExecuteSet(benchmark::State& state) {
    ConsoleBenchWorld world;
    for (auto _ : state)
        world.console->Execute(kConsoleBenchSetLine);
}
BENCHMARK(BM_ConsoleExecuteSet);

void BM_ConsolePeerExecuteSet(benchmark::State& state) {
    ConsoleBenchPeer peer;
    const std::string line = kConsoleBenchSetLine;
    for (auto _ : state)
        peer.Execute(line);
}
BENCHMARK(BM_ConsolePeerExecuteSet);

void BM_ConsoleExecuteFourPieces(benchmark::State& state) {
    ConsoleBenchWorld world;
    for (auto _ : state)
        world.console->Execute(kConsoleBenchFourPieces);
}
BENCHMARK(BM_ConsoleExecuteFourPieces);

void BM_ConsolePeerExecuteFourPieces(benchmark::State& state) {
    ConsoleBenchPeer peer;
    const std::string line = kConsoleBenchFourPieces;
    for (auto _ : state)
        peer.Execute(line);
}
BENCHMARK(BM_ConsolePeerExecuteFourPieces);

void BM_ConsoleComplete(benchmark::State& state) {
    ConsoleBenchWorld world;
    Vant::Vector<Vant::UtfString> matches;
    for (auto _ : state) {
        Vant::UtfString completion;
        matches.clear();
        benchmark::DoNotOptimize(world.console->GetDictionary()->Complete("r_m", completion, matches));
    }
}
BENCHMARK(BM_ConsoleComplete);

void BM_ConsolePeerComplete(benchmark::State& state) {
    ConsoleBenchPeer peer;
    std::vector<std::string> matches;
    for (auto _ : state) {
        matches.clear();
        for (const std::string& word : peer.words) {
            if (word.compare(0, 3, "r_m") == 0)
                matches.push_back(word);
        }
        benchmark::DoNotOptimize(matches.data());
    }
}
BENCHMARK(BM_ConsolePeerComplete);

} // namespace
