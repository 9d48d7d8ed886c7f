#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/PathUtils.h"
#include "vuz/vant/base/tests/DiagTestSupport.h"
#include "vuz/vant/config/CommandLineArgs.h"
#include "vuz/vant/config/ConfigConsole.h"
#include "vuz/vant/config/ConfigSources.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/config/ConfigVectorVariables.h"
#include "vuz/vant/config/FolderConfigContainers.h"
#include "vuz/vant/config/tests/ConfigTestSupport.h"

namespace {

using Vant::ConfigVariable;
using Vant::UtfString;

// A base folder with its "config" folder and a save root, fresh for each test.
class ConfigSourcesFixture : public testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTestFolder("vant_config");
        ASSERT_NE(pattern.find("vant_config_"), std::string::npos);
        m_base = pattern + "/game";
        m_saves = pattern + "/saves";
        Vant::PathUtils::CreateDirectories((m_base + "/config").c_str());
        Vant::PathUtils::CreateDirectories(m_saves.c_str());
    }

    void WriteFile(const std::string& path, const std::string& text) {
        const std::string folder = path.substr(0, path.rfind('/'));
        Vant::PathUtils::CreateDirectories(folder.c_str());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteInitial(const std::string& suffix, const std::string& text) {
        WriteFile(m_base + "/config/initial_config" + suffix + ".cfg", text);
    }
    void WriteSave(const std::string& container, const std::string& file, const std::string& text) {
        WriteFile(m_saves + "/" + container + "/" + file, text);
    }
    std::string ReadSave(const std::string& container, const std::string& file) {
        std::ifstream in(m_saves + "/" + container + "/" + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string Load(IsolatedConfig& config, Vant::ConfigSources& sources, const std::string& commandLine) {
        Vant::CommandLineArgs args;
        args.Parse(commandLine.c_str());
        Vant::FolderConfigContainers containers(m_saves.c_str());
        testing::internal::CaptureStdout();
        sources.LoadConfig(m_base.c_str(), args, &containers);
        return testing::internal::GetCapturedStdout();
    }

    std::string m_base;
    std::string m_saves;
};

TEST_F(ConfigSourcesFixture, PrecedenceOfTheSources) {
    // One variable per level: each is set by its own level and every level below it.
    WriteInitial("", "set v1 initial\nset v2 initial\nset v3 initial\nset v4 initial\nset v5 initial\nset v6 initial\n"
                     "set v7 initial\n");
    WriteInitial("_win", "set v2 win\nset v3 win\nset v4 win\nset v5 win\nset v6 win\nset v7 win\n");
    WriteSave("config", "local.cfg", "set v3 local\nset v4 local\nset v5 local\nset v6 local\nset v7 local\n");
    WriteSave("user_config", "user.cfg", "set v4 user\nset v5 user\nset v6 user\nset v7 user\n");
    WriteFile(m_base + "/extra.cfg", "set v5 extra\nset v6 extra\nset v7 extra\n");

    IsolatedConfig config;
    std::vector<std::unique_ptr<ConfigVariable<UtfString>>> variables;
    for (int i = 0; i <= 7; ++i) {
        const std::string name = "v" + std::to_string(i);
        variables.push_back(std::make_unique<ConfigVariable<UtfString>>(name.c_str(), Vant::kConfigFlagPlayerProfile,
                                                                        UtfString("default"), &config.registry));
    }
    Vant::ConfigSources sources(*config.store, config.registry);
    Load(config, sources, "v6=cmd \"v7=command line\" config=extra.cfg");
    Vant::FolderConfigContainers containers(m_saves.c_str());
    sources.LoadUserConfig(&containers);

    const char* expected[] = {"default", "initial", "win", "local", "user", "extra", "cmd", "command line"};
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(Std(variables[i]->Get()), expected[i]) << "v" << i;
}

TEST_F(ConfigSourcesFixture, ConfigFileSelection) {
    struct Case {
        const char* name;
        const char* commandLine;
        const char* local;
        const char* developer;
        const char* expectedValue; // of `probe`
        bool invalidPathLogged;
    };
    const Case cases[] = {
        {"developer.cfg read without config", "", "set probe local", "set probe developer", "developer", false},
        {"config= skips developer.cfg", "config=my.cfg", "set probe local", "set probe developer", "mine", false},
        {"config= wins over a config set in local.cfg", "config=my.cfg", "set config other.cfg", "", "mine", false},
        {"config set in local.cfg names the file", "", "set config other.cfg", "set probe developer", "other", false},
        {"config set in developer.cfg names the file", "", "", "set config other.cfg", "other", false},
        {"config without a value is the base folder", "config", "set probe local", "set probe developer", "local",
         true},
        {"missing config file", "config=absent.cfg", "set probe local", "", "local", true},
    };
    WriteFile(m_base + "/my.cfg", "set probe mine\n");
    WriteFile(m_base + "/other.cfg", "set probe other\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("config", "local.cfg", c.local);
        WriteSave("config", "developer.cfg", c.developer);
        IsolatedConfig config;
        ConfigVariable<UtfString> probe("probe", 4, UtfString("default"), &config.registry);
        Vant::ConfigSources sources(*config.store, config.registry);
        const std::string output = Load(config, sources, c.commandLine);
        EXPECT_EQ(Std(probe.Get()), c.expectedValue);
        EXPECT_EQ(output.find("Config path is invalid") != std::string::npos, c.invalidPathLogged) << output;
    }
}

TEST_F(ConfigSourcesFixture, MissingSourcesKeepDefaults) {
    IsolatedConfig config;
    ConfigVariable<int> value("some_value", 2, 42, &config.registry);
    Vant::ConfigSources sources(*config.store, config.registry);
    Vant::CommandLineArgs args;
    testing::internal::CaptureStdout();
    sources.LoadConfig(m_base.c_str(), args, nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(value.Get(), 42);
    EXPECT_NE(output.find("[WARNING] failed to load config: `" + m_base + "/config/initial_config.cfg`"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("initial_config_win.cfg`"), std::string::npos);
}

TEST_F(ConfigSourcesFixture, OutsideInputIsReportedWithItsSourceAndTheRunGoesOn) {
    WriteInitial("", "// shipped\nset s_count 3\nset s_typo 1\nthis is no command\nset s_count many\n");
    WriteSave("config", "local.cfg", "\nset s_flag 2\nset s_flag 1\n");
    IsolatedConfig config;
    ConfigVariable<int> count("s_count", 2, 7, &config.registry);
    ConfigVariable<bool> flag("s_flag", 2, false, &config.registry);
    Vant::ConfigSources sources(*config.store, config.registry);
    const std::string output = Load(config, sources, "s_count=x s_unknown=1 =2 config=absent.cfg");

    // The bad values are skipped and the good ones apply; the command line's value, which the files
    // cannot override, is bad: the variable keeps its default.
    EXPECT_EQ(count.Get(), 7);
    EXPECT_TRUE(flag.Get());
    const std::string initial = m_base + "/config/initial_config.cfg";
    const char* expected[] = {
        "[WARNING] Invalid config entry: `this is no command` on line: 4 of `",
        "[WARNING] Unknown config variable: `s_typo` on line: 3 of `",
        "[WARNING] Invalid value `many` of config variable `s_count` on line: 5 of `",
        "[WARNING] Invalid value `2` of config variable `s_flag` on line: 1 of `config/local.cfg`",
        "[WARNING] Invalid value `x` of config variable `s_count` on the command line",
        "[WARNING] Unknown config variable: `s_unknown` on the command line",
        "[WARNING] Unknown config variable: `=2` on the command line",
    };
    for (const char* line : expected) {
        const std::size_t at = output.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << output;
        if (at == std::string::npos)
            continue;
        if (std::string(line).size() > 4 && std::string(line).substr(std::string(line).size() - 4) == "of `") {
            EXPECT_EQ(output.compare(at + std::strlen(line), initial.size() + 1, initial + "`"), 0) << output;
        }
    }
    // The key that names a file is no variable, and no report.
    EXPECT_EQ(output.find("`config`"), std::string::npos) << output;
}

TEST_F(ConfigSourcesFixture, SettingsPathsThatAreNoSmallFilesAreNotRead) {
    constexpr std::size_t kLimit = std::size_t(4) << 20;
    // Exactly at the limit: read.
    const std::string head = "set probe limit\n//";
    WriteFile(m_base + "/limit.cfg", head + std::string(kLimit - head.size() - 1, 'x') + "\n");
    // One byte more: not read (a sparse file, all zeros).
    WriteFile(m_base + "/big.cfg", "");
    std::filesystem::resize_file(m_base + "/big.cfg", kLimit + 1);
    // A pipe without a writer would block the start for good, also as an initial file.
    ASSERT_EQ(mkfifo((m_base + "/pipe.cfg").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((m_base + "/config/initial_config_win.cfg").c_str(), 0600), 0);

    struct Case {
        const char* commandLine;
        const char* probe;
        const char* report; // besides "Config path is invalid" for a file not read
    };
    const Case cases[] = {
        {"config=limit.cfg", "limit", nullptr},
        {"config=big.cfg", "default", "is larger than 4194304 bytes; not read"},
        {"config=pipe.cfg", "default", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        IsolatedConfig config;
        ConfigVariable<UtfString> probe("probe", 4, UtfString("default"), &config.registry);
        Vant::ConfigSources sources(*config.store, config.registry);
        // Should a pipe be opened after all, a writer that comes and goes lets the test end and fail.
        std::atomic<bool> loaded{false};
        std::thread unblock([&] {
            for (int i = 0; !loaded.load(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (i < 500)
                    continue;
                for (const char* pipe : {"/pipe.cfg", "/config/initial_config_win.cfg"}) {
                    const int fd = open((m_base + pipe).c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        close(fd);
                }
            }
        });
        const std::string output = Load(config, sources, c.commandLine);
        loaded = true;
        unblock.join();
        EXPECT_EQ(Std(probe.Get()), c.probe);
        EXPECT_EQ(output.find("Config path is invalid") != std::string::npos,
                  c.report != nullptr || std::string(c.probe) == "default")
            << output;
        if (c.report) {
            EXPECT_NE(output.find(c.report), std::string::npos) << output;
        }
        EXPECT_NE(output.find("[WARNING] failed to load config: `" + m_base + "/config/initial_config_win.cfg`"),
                  std::string::npos)
            << output;
        EXPECT_EQ(output.find("Invalid config entry"), std::string::npos) << output;
    }
}

TEST_F(ConfigSourcesFixture, SettingsWrittenAndReadBackUnchanged) {
    WriteInitial("", "set s_initial_ref from_initial\n");
    Vant::SetConfigBindingsWriter([](UtfString& text) { text += "bind KEY_F1 \"toggle show_states\"\n"; });
    {
        IsolatedConfig config;
        ConfigVariable<float> f("s_float", 2, 1.0f, &config.registry);
        ConfigVariable<UtfString> empty("s_empty", 2, UtfString("not empty"), &config.registry);
        ConfigVariable<UtfString> blanks("s_blanks", 2, UtfString(""), &config.registry);
        ConfigVariable<UtfString> ref("s_initial_ref", 2, UtfString("builtin"), &config.registry);
        ConfigVariable<bool> unchanged("s_unchanged", 2, true, &config.registry);
        ConfigVariable<std::uint64_t> big("s_u64", 2, 0, &config.registry);
        ConfigVariable<Vant::Math::Vector3> vec("s_vec", 2, Vant::Math::Vector3(), &config.registry);
        ConfigVariable<int> profile("s_profile", 1, 0, &config.registry);
        ConfigVariable<int> debug("s_debug", 4, 0, &config.registry);
        Vant::ConfigSources sources(*config.store, config.registry);
        Load(config, sources, "");
        EXPECT_EQ(Std(ref.Get()), "from_initial");

        f.Set(0.1f + 0.2f);
        empty.Set(UtfString());
        blanks.Set(UtfString("a  b\tc"));
        ref.Set(UtfString("builtin")); // differs from the initial file's value: written
        big.Set(18446744073709551615ull);
        vec.Set(Vant::Math::Vector3(0.1f, -2.0f, 1e-7f));
        profile.Set(3);
        debug.Set(9);
        Vant::FolderConfigContainers containers(m_saves.c_str());
        ASSERT_TRUE(sources.SaveLocalConfig(containers));
        ASSERT_TRUE(sources.SaveUserConfig(containers));
    }
    Vant::SetConfigBindingsWriter(nullptr);
    const std::string local = ReadSave("config", "local.cfg");
    EXPECT_EQ(local.find("s_unchanged"), std::string::npos) << local;
    EXPECT_EQ(local.find("s_debug"), std::string::npos);
    EXPECT_EQ(local.find("s_profile"), std::string::npos);
    EXPECT_NE(local.find("set s_empty \"\"\n"), std::string::npos) << local;
    EXPECT_NE(local.rfind("bind KEY_F1 \"toggle show_states\"\n"), std::string::npos);
    EXPECT_GT(local.rfind("bind"), local.rfind("set "));
    EXPECT_EQ(ReadSave("user_config", "user.cfg"), "set s_profile \"3\"\n");

    std::vector<std::string> binds;
    Vant::SetConfigBindHandler(
        [&](Vant::UtfStringView key, Vant::UtfStringView) { binds.emplace_back(key.data(), key.size()); });
    IsolatedConfig config;
    ConfigVariable<float> f("s_float", 2, 1.0f, &config.registry);
    ConfigVariable<UtfString> empty("s_empty", 2, UtfString("not empty"), &config.registry);
    ConfigVariable<UtfString> blanks("s_blanks", 2, UtfString(""), &config.registry);
    ConfigVariable<UtfString> ref("s_initial_ref", 2, UtfString("builtin"), &config.registry);
    ConfigVariable<std::uint64_t> big("s_u64", 2, 0, &config.registry);
    ConfigVariable<Vant::Math::Vector3> vec("s_vec", 2, Vant::Math::Vector3(), &config.registry);
    ConfigVariable<int> profile("s_profile", 1, 0, &config.registry);
    Vant::ConfigSources sources(*config.store, config.registry);
    Load(config, sources, "");
    Vant::FolderConfigContainers containers(m_saves.c_str());
    sources.LoadUserConfig(&containers);
    Vant::SetConfigBindHandler(nullptr);
    EXPECT_EQ(f.Get(), 0.1f + 0.2f);
    EXPECT_TRUE(empty.Get().empty());
    EXPECT_EQ(Std(blanks.Get()), "a  b\tc");
    EXPECT_EQ(Std(ref.Get()), "builtin");
    EXPECT_EQ(big.Get(), 18446744073709551615ull);
    EXPECT_EQ(vec.Get(), Vant::Math::Vector3(0.1f, -2.0f, 1e-7f));
    EXPECT_EQ(profile.Get(), 3);
    EXPECT_EQ(binds, (std::vector<std::string>{"KEY_F1"}));
}

TEST(ConfigSources, ValuesThatFitNoLineAreNotWritten) {
    IsolatedConfig config;
    ConfigVariable<UtfString> word("w_word", 2, UtfString(), &config.registry);
    ConfigVariable<UtfString> injected("w_injected", 2, UtfString(), &config.registry);
    ConfigVariable<UtfString> quoted("w_quoted", 2, UtfString(), &config.registry);
    ConfigVariable<int> target("w_target", 2, 1, &config.registry);
    word.Set(UtfString("say\"hi\""));
    injected.Set(UtfString("x\"\nset w_target 5"));
    quoted.Set(UtfString("\"a b\""));
    testing::internal::CaptureStdout();
    const UtfString text = config.registry.WriteSettings(2);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Std(text), "set w_word say\"hi\"\n");
    EXPECT_NE(output.find("w_injected"), std::string::npos);
    EXPECT_NE(output.find("w_quoted"), std::string::npos);

    IsolatedConfig reread;
    ConfigVariable<UtfString> word2("w_word", 2, UtfString(), &reread.registry);
    ConfigVariable<int> target2("w_target", 2, 1, &reread.registry);
    reread.store->LoadText(text);
    reread.registry.ApplyConfig();
    EXPECT_EQ(Std(word2.Get()), "say\"hi\"");
    EXPECT_EQ(target2.Get(), 1);
}

TEST(ConfigSources, OlderFilesStillRead) {
    // Six-digit floats and quoted values as earlier writers left them.
    IsolatedConfig config;
    ConfigVariable<float> f("old_float", 2, 0.0f, &config.registry);
    ConfigVariable<UtfString> s("old_text", 2, UtfString("x"), &config.registry);
    config.store->LoadText("set old_float \"0.333333\"\r\nset old_text \"a b\"\r\n");
    config.registry.ApplyConfig();
    EXPECT_EQ(f.Get(), 0.333333f);
    EXPECT_EQ(Std(s.Get()), "a b");
}

TEST(CommandLineArgs, TokensAndKeys) {
    struct Case {
        const char* commandLine;
        const char* key;
        bool present;
        const char* value;
    };
    const Case cases[] = {
        {"full_screen=", "full_screen", true, ""},
        {"=1", "=1", true, ""},
        {"windowed", "windowed", true, ""},
        {"a=1 a=2", "a", true, "1"},
        {"a=b=c", "a", true, "b=c"},
        {"\"title=two words\" x=1", "title", true, "two words"},
        {"  x=1\t\ty=2  ", "y", true, "2"},
        {"x=1", "y", false, ""},
        {"", "x", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        Vant::CommandLineArgs args;
        args.Parse(c.commandLine);
        const auto& entry = args.Find(c.key);
        EXPECT_EQ(entry.present, c.present);
        EXPECT_EQ(Std(entry.value), c.value);
        EXPECT_EQ(Std(entry.key), c.present ? c.key : "");
    }
    const char* argv[] = {"program", "config=a b.cfg", "x"};
    Vant::CommandLineArgs args;
    args.Parse(3, argv);
    EXPECT_EQ(Std(args.Find("config").value), "a b.cfg");
    EXPECT_TRUE(args.Has("x"));
    EXPECT_FALSE(args.Has("program"));
}

} // namespace
