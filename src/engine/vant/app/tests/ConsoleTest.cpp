#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/vant/app/cmd/Cmd.h"
#include "engine/vant/app/cmd/CmdParser.h"
#include "engine/vant/app/console/Binder.h"
#include "engine/vant/app/console/Console.h"
#include "engine/vant/app/console/ConsoleDict.h"
#include "engine/vant/app/console/ConsoleOutput.h"
#include "engine/vant/app/console/TextInputOwnership.h"
#include "engine/vant/app/input/InputListener.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/reflection/FieldAttributes.h"

namespace ConsoleTest {

using Lines = std::vector<std::string>;

Lines ToLines(const Vant::Vector<Vant::UtfString>& strings) {
    Lines lines;
    for (const Vant::UtfString& text : strings)
        lines.emplace_back(text.c_str());
    return lines;
}

// A console over variables and a text-input registry of the test's own.
class ConsoleFixture : public testing::Test {
protected:
    Lines History() {
        Vant::Vector<Vant::UtfString> history;
        console.GetHistory(history);
        return ToLines(history);
    }
    // Runs a line and returns what it printed.
    Lines Run(const char* line) {
        const std::size_t before = History().size();
        console.Execute(line);
        Lines all = History();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    // Registers a command that records the tokens of each call.
    std::uint64_t Record(const char* name, std::vector<Lines>* calls) {
        return console.AddHandler(name, [calls](const Vant::Cmd*, const Vant::Vector<Vant::UtfString>& tokens) {
            calls->push_back(ToLines(tokens));
        });
    }

    // What a device sends: releases reach the binder once the console is put on the context.
    void Release(Vant::KeyCode code) { input.SendKeyUp(Vant::ControllerId::NONE, code); }

    Vant::InputContext input;
    Vant::ConfigVarRegistry registry;
    Vant::TextInputOwnership ownership;
    Vant::ConfigVariable<float> sensitivity{"mouse_sensitivity", Vant::kConfigFlagApplication, 1.0f, &registry};
    Vant::ConfigVariable<bool> disableRendering{"disable_rendering", Vant::kConfigFlagDebug, false, &registry};
    Vant::ConfigVariable<Vant::UtfString> label{"label", Vant::kConfigFlagDebug, Vant::UtfString("x"), &registry};
    Vant::ConfigVariable<std::int32_t> level{"level", Vant::kConfigFlagDebug, 0, &registry};
    Vant::Console console{&registry, &ownership};
};

TEST(CmdParser, SplitsCommandTokensAtBlanksWithQuotes) {
    struct Case {
        const char* text;
        Lines tokens;
    };
    const Case cases[] = {
        {"", {}},
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {" a", {"", "a"}},
        {"a\tb", {"a\tb"}},
        {"bind f1 \"set a 1; x\"", {"bind", "f1", "set a 1; x"}},
        {"\"a\" \"b\"", {"a", "", "b"}},
        {"\"open to end", {"open to end"}},
        {"wo\"rd x", {"wo\"rd", "x"}},
    };
    for (const Case& c : cases) {
        Vant::Vector<Vant::UtfString> tokens;
        Vant::CmdParser::SplitCommandTokens(c.text, tokens);
        EXPECT_EQ(ToLines(tokens), c.tokens) << c.text;
    }
}

TEST(CmdParser, SplitsPiecesAtEverySemicolonAndKeepsEmptyOnes) {
    struct Case {
        const char* line;
        Lines pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;", {"a", ""}},
        {"a;;b", {"a", "", "b"}},
        {"bind f1 \"x;y\"", {"bind f1 \"x", "y\""}},
    };
    for (const Case& c : cases) {
        Vant::Vector<Vant::UtfString> pieces;
        Vant::CmdParser::SplitPieces(c.line, pieces);
        EXPECT_EQ(ToLines(pieces), c.pieces) << c.line;
    }
}

TEST_F(ConsoleFixture, ExecuteRunsCommandsThenVariablesElsePrintsSyntaxErrors) {
    std::vector<Lines> calls;
    Record("dump", &calls);
    struct Case {
        const char* line;
        Lines printed;
    };
    const Case cases[] = {
        {"", {}},
        {"dump a  b", {}},
        {"dump;", {"Syntax error: "}},
        {"nothing here", {"Syntax error: nothing here"}},
        {" dump", {"Syntax error:  dump"}},
        {"mouse_sensitivity", {"mouse_sensitivity \"1\""}},
        {"mouse_sensitivity 2.5", {"mouse_sensitivity \"2.5\""}},
        {"mouse_sensitivity 3 4", {"mouse_sensitivity \"2.5\""}},
        {"mouse_sensitivity \"3\"", {"mouse_sensitivity \"2.5\""}},
        {"label \"q\"", {"label \"\"q\"\""}},
        {";;", {"Syntax error: ", "Syntax error: ", "Syntax error: "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.line), c.printed) << c.line;
    EXPECT_EQ(calls, (std::vector<Lines>{{"dump", "a", "", "b"}, {"dump"}}));
}

TEST_F(ConsoleFixture, StrictCommandRunsOnlyWithItsArgumentCount) {
    std::vector<Lines> calls;
    Vant::SharedPtr<Vant::Cmd> cmd = console.AddCommand("show");
    cmd->AddArgument("what");
    // Make it strict by registering a strict command under the same name.
    Vant::SharedPtr<Vant::Cmd> strict = Vant::MakeShared<Vant::Cmd>(Vant::GetAllocatorCore(), "show", true);
    strict->AddArgument("what");
    testing::internal::CaptureStdout();
    console.RegisterCommand(strict);
    testing::internal::GetCapturedStdout();
    Record("show", &calls);
    EXPECT_EQ(Run("show"), Lines());
    EXPECT_EQ(Run("show a b"), Lines());
    EXPECT_EQ(Run("show a"), Lines());
    EXPECT_EQ(calls, (std::vector<Lines>{{"show", "a"}}));
}

TEST_F(ConsoleFixture, DuplicateRegistrationWarnsAndRunsEveryHandlerOldestFirst) {
    std::vector<std::string> order;
    Vant::CmdHolder first;
    Vant::CmdHolder second;
    console.AddHandler("dump_entity", [&order](const Vant::Cmd*, const auto&) { order.push_back("first"); });
    testing::internal::CaptureStdout();
    console.AddCommand("dump_entity");
    const std::string output = testing::internal::GetCapturedStdout();
    console.AddHandler("dump_entity", [&order](const Vant::Cmd*, const auto&) { order.push_back("second"); });
    EXPECT_NE(output.find("Warning: Console command already registered: dump_entity"), std::string::npos) << output;
    EXPECT_EQ(Run("dump_entity"), Lines());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ConsoleFixture, RemovingAHandlerKeepsTheCommandAndTheOtherHandlers) {
    std::vector<Lines> kept;
    std::vector<Lines> removed;
    const std::uint64_t a = Record("cmd", &removed);
    const std::uint64_t b = Record("cmd", &kept);
    EXPECT_EQ(b, a + 1);
    console.RemoveHandler("cmd", a);
    console.RemoveHandler("cmd", 9999);
    console.RemoveHandler("unknown", a);
    EXPECT_EQ(Run("cmd"), Lines());
    console.RemoveHandler("cmd", b);
    // The command stays: its word runs nothing and prints nothing.
    EXPECT_TRUE(console.HasCommand(Vant::StringHash::CalcHash("cmd")));
    EXPECT_EQ(Run("cmd"), Lines());
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(ConsoleFixture, HandlersMayCallBackIntoTheConsole) {
    console.AddHandler("outer", [this](const Vant::Cmd*, const auto&) {
        console.AddHandler("outer", [this](const Vant::Cmd*, const auto&) { console.Print("added"); });
        console.Execute("mouse_sensitivity 4");
    });
    EXPECT_EQ(Run("outer"), (Lines{"mouse_sensitivity \"4\"", "added"}));
}

class RecordingOutput final : public Vant::ConsoleOutput {
public:
    void Write(const Vant::UtfString& line) override { lines.emplace_back(line.c_str()); }
    Lines lines;
};

TEST_F(ConsoleFixture, OutputsGetEveryPrintedLineUntilUnregistered) {
    RecordingOutput output;
    console.RegisterOutput(&output);
    console.Execute("bogus;mouse_sensitivity");
    console.UnregisterOutput(&output);
    console.Print("after");
    testing::internal::CaptureStdout();
    console.UnregisterOutput(&output);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output.lines, (Lines{"Syntax error: bogus", "mouse_sensitivity \"1\""}));
    EXPECT_NE(log.find("Warning: Unable to find ConsoleOutput to unregister"), std::string::npos) << log;
    EXPECT_EQ(History().back(), "after");
}

TEST_F(ConsoleFixture, HolderReleaseWithdrawsOnlyItsHandler) {
    // Cmd::Register goes through the process console.
    Vant::Console* process = Vant::Console::GetOrCreateInstance();
    int held = 0;
    int other = 0;
    const std::uint64_t otherId =
        process->AddHandler("holder_test_cmd", [&other](const Vant::Cmd*, const auto&) { ++other; });
    {
        Vant::CmdHolder holder;
        testing::internal::CaptureStdout();
        Vant::Cmd::Register(
            holder, "holder_test_cmd", [&held](const Vant::Cmd*, const auto&) { ++held; }, false);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(holder.GetCmd()->GetName(), "holder_test_cmd");
        process->Execute("holder_test_cmd");
    }
    process->Execute("holder_test_cmd");
    process->RemoveHandler("holder_test_cmd", otherId);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(other, 2);
}

TEST(ConsoleDict, CompletesTheLongestCommonPrefix) {
    Vant::SimpleDict dict;
    for (const char* word : {"r_max_fps", "r_max_background_fps", "set", "r_max_fps", "é1", "é2"})
        dict.Add(word);
    Vant::Vector<Vant::UtfString> words;
    dict.GetWords(words);
    EXPECT_EQ(words.size(), 5u);
    struct Case {
        const char* prefix;
        bool found;
        std::string completion;
        Lines matches;
    };
    const Case cases[] = {
        {"r_m", true, "r_max_", {"r_max_fps", "r_max_background_fps"}},
        {"s", true, "set", {"set"}},
        {"q", false, "before", {}},
        {"", true, "before", {"r_max_fps", "r_max_background_fps", "set", "é1", "é2"}},
        {"é", true, "é", {"é1", "é2"}},
    };
    for (const Case& c : cases) {
        Vant::UtfString completion("before");
        Vant::Vector<Vant::UtfString> matches;
        EXPECT_EQ(dict.Complete(c.prefix, completion, matches), c.found) << c.prefix;
        EXPECT_EQ(std::string(completion.c_str()), c.completion) << c.prefix;
        EXPECT_EQ(ToLines(matches), c.matches) << c.prefix;
    }
    dict.Remove("set");
    dict.GetWords(words);
    EXPECT_EQ(words.size(), 4u);
}

TEST_F(ConsoleFixture, DictionaryHoldsCommandAndVariableNames) {
    Vant::ConfigVariable<float> hidden{"mouse_hidden_gain", Vant::kConfigFlagDebug, 1.0f, &registry};
    hidden.AddAttribute(std::make_unique<Vant::HiddenFieldAttribute>());
    console.Init(nullptr);
    Vant::UtfString completion;
    Vant::Vector<Vant::UtfString> matches;
    EXPECT_TRUE(console.GetDictionary()->Complete("t", completion, matches));
    EXPECT_EQ(ToLines(matches), (Lines{"toggle"}));
    matches.clear();
    EXPECT_TRUE(console.GetDictionary()->Complete("mo", completion, matches));
    EXPECT_EQ(ToLines(matches), (Lines{"mouse_sensitivity"}));
}

// set and toggle

TEST_F(ConsoleFixture, SetPrintsItsSyntaxOrSetsTheJoinedValue) {
    EXPECT_EQ(Run("set"), (Lines{"Syntax: set <VAR> <VALUE>"}));
    EXPECT_EQ(Run("set nothing 1"), (Lines{"Syntax: set <VAR> <VALUE>"}));
    EXPECT_EQ(Run("set label a b  c"), Lines());
    EXPECT_EQ(label.Get(), "a b  c");
    EXPECT_EQ(Run("set label"), Lines());
    EXPECT_EQ(label.Get(), "");
    EXPECT_EQ(Run("set mouse_sensitivity 2.5"), Lines());
    EXPECT_EQ(Run("set mouse_sensitivity"), Lines());
    EXPECT_EQ(Run("set mouse_sensitivity fast"), Lines());
    EXPECT_FLOAT_EQ(sensitivity.Get(), 2.5f);
    EXPECT_EQ(Run("set label \"quoted words\""), Lines());
    EXPECT_EQ(label.Get(), "quoted words");
}

TEST_F(ConsoleFixture, ToggleStepsAVariableThroughItsValues) {
    const Lines usage{"Usage: \n toggle {config_key} {value1} {value2} ... {value_n}"};
    EXPECT_EQ(Run("toggle disable_rendering 1"), usage);
    EXPECT_EQ(Run("config_toggle disable_rendering"), usage);
    Run("toggle disable_rendering 0 1");
    EXPECT_TRUE(disableRendering.Get());
    Run("config_toggle disable_rendering 0 1");
    EXPECT_FALSE(disableRendering.Get());
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        Run("toggle level 0 5 7");
        seen.push_back(level.Get());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{5, 7, 0, 5}));
    // Not the variable's own text form: never found, nothing changes.
    Run("toggle mouse_sensitivity 1.0 2.0");
    EXPECT_FLOAT_EQ(sensitivity.Get(), 1.0f);
    // The empty middle value of two quoted values with a blank between them.
    label.Set(Vant::UtfString("a"));
    Lines labels;
    for (int i = 0; i < 3; ++i) {
        Run("toggle label \"a\" \"b\"");
        labels.emplace_back(label.Get().c_str());
    }
    EXPECT_EQ(labels, (Lines{"", "b", "a"}));
}

TEST_F(ConsoleFixture, SetThenToggleOnOneLineRunInOrder) {
    Run("set label b;toggle label a b c");
    EXPECT_EQ(label.Get(), "c");
}

TEST_F(ConsoleFixture, ToggleRunsACommandWithPositionsPerValueList) {
    std::vector<Lines> calls;
    Record("fly", &calls);
    for (int i = 0; i < 3; ++i)
        Run("toggle fly 1 0");
    Run("toggle fly 0 1");
    EXPECT_EQ(calls, (std::vector<Lines>{{"fly", "1"}, {"fly", "0"}, {"fly", "1"}, {"fly", "0"}}));
    EXPECT_EQ(Run("toggle nowhere on off"), (Lines{"Syntax error: nowhere on"}));
}

TEST_F(ConsoleFixture, TogglePositionIsEightBitsWide) {
    std::vector<Lines> calls;
    Record("step", &calls);
    std::string line = "toggle step";
    for (int i = 0; i < 300; ++i)
        line += " v" + std::to_string(i);
    for (int i = 0; i < 258; ++i)
        Run(line.c_str());
    ASSERT_EQ(calls.size(), 258u);
    EXPECT_EQ(calls[255][1], "v255");
    EXPECT_EQ(calls[256][1], "v0");
    EXPECT_EQ(calls[257][1], "v1");
}

// key bindings

TEST_F(ConsoleFixture, KeyNameTableHoldsItsCodesAndQuirks) {
    const Vant::Binder& binder = console.GetBinder();
    EXPECT_EQ(binder.GetKeyNameCount(), 113u);
    struct Case {
        const char* name;
        std::int32_t code;
    };
    const Case cases[] = {
        {"0", 48},           {"9", 57},           {"a", 65},      {"z", 90},          {"f1", 112},
        {"f24", 135},        {"escape", 27},      {"select", 41}, {"*", 106},         {"/", 111},
        {"lmenu", 164},      {"lalt", 164},       {"ralt", 165},  {"dpad_left", 259}, {"pad_start", 266},
        {"pad_rthumb", 269}, {"pad_lthumb", 274}, {"lt", 282},    {"mr", 512},        {"m5", 516},
    };
    for (const Case& c : cases) {
        std::int32_t code = -1;
        EXPECT_TRUE(binder.FindKeyCode(c.name, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    std::int32_t code = 0;
    EXPECT_FALSE(binder.FindKeyCode("F1", code));
    EXPECT_FALSE(binder.FindKeyCode("KEY_UNKNOWN", code));
    EXPECT_EQ(binder.GetKeyName(270), "KEY_UNKNOWN");
    EXPECT_EQ(binder.GetKeyName(Vant::Binder::kUnknownKeyCode), "KEY_UNKNOWN");
}

TEST_F(ConsoleFixture, BindingsRunOnReleaseAndAreWrittenByName) {
    EXPECT_EQ(Run("bind f1 set mouse_sensitivity 2"), Lines());
    Run("bind lmenu set label menu;toggle disable_rendering 0 1");
    Run("bind pad_a");
    Run("bind F1 set mouse_sensitivity 9");
    Run("bind nokey x");
    Run("bind");
    console.Bind("m3", "first");
    console.Bind("m3", "mouse_sensitivity 3");
    Vant::Vector<Vant::UtfString> lines;
    console.WriteBindings(lines);
    // In code order, "lmenu" written by its first name in name order.
    EXPECT_EQ(ToLines(lines), (Lines{"bind f1 \"set mouse_sensitivity 2\"", "bind lalt \"set label menu\"",
                                     "bind pad_a \"\"", "bind m3 \"mouse_sensitivity 3\""}));
    console.Init(&input);
    Release(112);
    Release(260);
    Release(90);
    EXPECT_FLOAT_EQ(sensitivity.Get(), 1.0f);
    console.ProcessBindings();
    EXPECT_FLOAT_EQ(sensitivity.Get(), 2.0f);
}

TEST_F(ConsoleFixture, TheBinderHearsReleasesOnlyFromTheContextItWasPutOn) {
    console.Bind("f1", "toggle level 0 1 2 3 4 5");
    Release(112); // not yet a listener
    console.ProcessBindings();
    EXPECT_EQ(level.Get(), 0);

    console.Init(&input);
    console.Init(&input); // a repeat is no second entry
    EXPECT_EQ(input.GetListenerCount(), 1u);
    input.SendKeyDown(Vant::ControllerId::NONE, 112);
    Release(112);
    EXPECT_EQ(level.Get(), 0) << "runs on the dispatching thread only";
    console.ProcessBindings();
    EXPECT_EQ(level.Get(), 1) << "a press runs nothing, the release runs the line once";

    // Moving to another context, and a null that leaves it where it is.
    Vant::InputContext other;
    console.Init(&other);
    console.Init(nullptr);
    EXPECT_EQ(input.GetListenerCount(), 0u);
    Release(112);
    other.SendKeyUp(Vant::ControllerId::NONE, 112);
    console.ProcessBindings();
    EXPECT_EQ(level.Get(), 2);

    // Releasing from a context it is not in changes nothing; from its own, it stops listening.
    console.ReleaseInput(&input);
    EXPECT_EQ(other.GetListenerCount(), 1u);
    other.SendKeyUp(Vant::ControllerId::NONE, 112);
    console.ReleaseInput(&other);
    EXPECT_EQ(other.GetListenerCount(), 0u);
    other.SendKeyUp(Vant::ControllerId::NONE, 112);
    console.ProcessBindings();
    EXPECT_EQ(level.Get(), 2) << "events queued before the release are dropped with it";
}

TEST_F(ConsoleFixture, SemicolonLinesBindSeveralCommandsOnlyThroughTheSettings) {
    // Typed, the line is cut at the ";" before quotes count.
    EXPECT_EQ(Run("bind f2 \"set label k;say hi\""), (Lines{"Syntax error: say hi\""}));
    Vant::Vector<Vant::UtfString> lines;
    console.WriteBindings(lines);
    EXPECT_EQ(ToLines(lines), (Lines{"bind f2 \"set label k\""}));
    console.Bind("f3", "set label k;mouse_sensitivity 5");
    console.Init(&input);
    Release(114);
    console.ProcessBindings();
    EXPECT_EQ(label.Get(), "k");
    EXPECT_FLOAT_EQ(sensitivity.Get(), 5.0f);
}

TEST_F(ConsoleFixture, ReleasesWhileSuspendedAreDroppedNotReplayed) {
    console.Bind("f1", "toggle disable_rendering 0 1");
    console.Init(&input);
    console.DisableBindings();
    Release(112);
    console.ProcessBindings();
    console.EnableBindings();
    console.ProcessBindings();
    EXPECT_FALSE(disableRendering.Get());

    int field = 0;
    auto* item = reinterpret_cast<Vant::GuiItem*>(&field);
    EXPECT_EQ(ownership.Acquire(item), item);
    Release(112);
    console.ProcessBindings();
    EXPECT_FALSE(disableRendering.Get());
    ownership.Release(item);
    console.ProcessBindings();
    EXPECT_FALSE(disableRendering.Get());
    Release(112);
    console.ProcessBindings();
    EXPECT_TRUE(disableRendering.Get());
}

TEST(TextInputOwnership, OneOwnerAtATimeAndListenersHearChanges) {
    struct Recorder final : Vant::TextInputOwnership::Listener {
        void OnTextInputAcquired(Vant::GuiItem*) override { events.push_back("acquired"); }
        void OnTextInputUpdate(float, Vant::GuiItem*) override { events.push_back("update"); }
        void OnTextInputReleased() override { events.push_back("released"); }
        Lines events;
    };
    Vant::TextInputOwnership ownership;
    Recorder recorder;
    ownership.AddListener(&recorder);
    int a = 0;
    int b = 0;
    auto* first = reinterpret_cast<Vant::GuiItem*>(&a);
    auto* second = reinterpret_cast<Vant::GuiItem*>(&b);
    EXPECT_EQ(ownership.Acquire(first), first);
    EXPECT_EQ(ownership.Acquire(second), nullptr);
    ownership.Update(0.1f, second);
    ownership.Update(0.1f, first);
    ownership.Release(second);
    ownership.Release(first);
    EXPECT_EQ(ownership.Acquire(second), second);
    ownership.RemoveListener(&recorder);
    ownership.Release(second);
    EXPECT_EQ(recorder.events, (Lines{"acquired", "update", "released", "acquired"}));
}

} // namespace ConsoleTest
