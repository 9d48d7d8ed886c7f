#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/config/ConfigVectorVariables.h"
#include "vuz/vant/config/DisplayNameAttribute.h"
#include "vuz/vant/config/OwnerAttribute.h"
#include "vuz/vant/config/PrivateAttribute.h"
#include "vuz/vant/config/ScopedConfigCallbacks.h"
#include "vuz/vant/config/StringWithLocalizationListAttribute.h"
#include "vuz/vant/config/tests/ConfigTestSupport.h"

namespace {

using Vant::ConfigVariable;
using Vant::UtfString;

TEST(ConfigVariable, CallbackIdsAndOrder) {
    IsolatedConfig config;
    ConfigVariable<int> variable("test_int", Vant::kConfigFlagDebug, 5, &config.registry);
    std::vector<std::string> calls;
    const auto a = variable.RegisterCallback([&](const int& v) { calls.push_back("a" + std::to_string(v)); });
    const auto b = variable.RegisterCallback([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
    const auto c = variable.RegisterCallback([&](const int& v) { calls.push_back("c" + std::to_string(v)); });
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);

    EXPECT_EQ(variable.Set(7), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7"}));
    // Equal values run nothing and report nothing.
    calls.clear();
    config.store->OnVariableChanged("test_int", "marker");
    variable.Set(7);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(config.Stored("test_int"), "marker");

    // Removal keeps the order of the others; ids are not reused.
    variable.UnregisterCallback(b);
    EXPECT_EQ(variable.RegisterCallback([&](const int& v) { calls.push_back("d" + std::to_string(v)); }), 4u);
    variable.Set(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"a8", "c8", "d8"}));
    EXPECT_EQ(config.Stored("test_int"), "8");

    // An unknown id is logged and changes nothing.
    calls.clear();
    testing::internal::CaptureStdout();
    variable.UnregisterCallback(b);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ERROR: Unabled to unregister callback (cvar 'test_int')"), std::string::npos) << output;
    variable.Set(9);
    EXPECT_EQ(calls.size(), 3u);

    variable.ClearCallbacks();
    calls.clear();
    variable.Set(10);
    EXPECT_TRUE(calls.empty());
}

TEST(ConfigVariable, TextFormsPerType) {
    IsolatedConfig config;
    ConfigVariable<bool> flag("t_bool", 4, true, &config.registry);
    ConfigVariable<std::int32_t> integer("t_int", 4, -3, &config.registry);
    ConfigVariable<std::uint32_t> unsigned32("t_uint", 4, 7u, &config.registry);
    ConfigVariable<std::uint64_t> unsigned64("t_u64", 4, 8u, &config.registry);
    ConfigVariable<float> real("t_float", 4, 0.1f, &config.registry);
    ConfigVariable<UtfString> text("t_text", 4, UtfString("dx12"), &config.registry);
    ConfigVariable<Vant::Math::Vector3> vector("t_vec3", 4, Vant::Math::Vector3(1.0f, 2.5f, -3.0f), &config.registry);

    EXPECT_EQ(Std(flag.GetDefaultString()), "1");
    EXPECT_EQ(Std(integer.GetDefaultString()), "-3");
    EXPECT_EQ(Std(real.GetDefaultString()), "0.100000001");
    EXPECT_EQ(Std(text.GetDefaultString()), "dx12");
    EXPECT_EQ(Std(vector.GetDefaultString()), "1 2.5 -3");

    struct Case {
        Vant::ConfigVariableBase* variable;
        const char* input;
        const char* expected; // value text afterwards
    };
    const Case cases[] = {
        {&flag, "0", "0"},
        {&flag, "2", "0"},
        {&flag, "true", "0"},
        {&flag, "1", "1"},
        {&integer, "-42", "-42"},
        {&integer, "abc", "-42"},
        {&integer, "12abc", "12"},
        {&integer, "99999999999", "12"},
        {&unsigned32, "-1", "7"},
        {&unsigned32, "4294967295", "4294967295"},
        {&unsigned64, "18446744073709551615", "18446744073709551615"},
        {&real, "2.5e3", "2500"},
        {&real, "x", "2500"},
        {&real, "0.3", "0.300000012"},
        {&text, "", ""},
        {&text, "a b \"c\"", "a b \"c\""},
        {&vector, "4, 5, 6", "4 5 6"},
        {&vector, "4 5", "4 5 6"},
        {&vector, "1 2 3 4", "4 5 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Std(c.variable->GetName()) + " <- " + c.input);
        c.variable->SetFromString(c.input);
        EXPECT_EQ(Std(c.variable->GetValueString()), c.expected);
    }
    // Every value reported to the store reads back to the same value.
    EXPECT_EQ(config.Stored("t_float"), "0.300000012");
    ConfigVariable<float> copy("t_float_copy", 4, 0.0f, &config.registry);
    copy.SetFromString(config.Stored("t_float").c_str());
    EXPECT_EQ(copy.Get(), real.Get());

    text.ResetToDefault();
    EXPECT_EQ(Std(text.Get()), "dx12");
    EXPECT_EQ(config.Stored("t_text"), "dx12");
}

TEST(ConfigVariable, ThrowingCallbackReleasesTheLock) {
    IsolatedConfig config;
    ConfigVariable<bool> flag("t_throw", 4, false, &config.registry);
    flag.RegisterCallback(nullptr);
    EXPECT_THROW(flag.Set(true), std::bad_function_call);
    flag.ClearCallbacks();
    int calls = 0;
    flag.RegisterCallback([&](const bool&) { ++calls; });
    flag.Set(false);
    EXPECT_EQ(calls, 1);
}

TEST(ConfigVarRegistry, RegistrationFindAndOrder) {
    IsolatedConfig config;
    auto first = std::make_unique<ConfigVariable<int>>("b_var", 4, 1, &config.registry);
    ConfigVariable<int> second("b_var", 4, 2, &config.registry);
    ConfigVariable<int> other("a_var", 4, 3, &config.registry);
    EXPECT_EQ(config.registry.Find("b_var"), first.get());
    EXPECT_EQ(config.registry.Find("none"), nullptr);
    std::vector<std::string> names;
    for (auto* variable : config.registry.GetVariables())
        names.push_back(Std(variable->GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"a_var", "b_var"}));
    // The loser's destruction leaves the winner; the winner's removes the entry.
    config.registry.Unregister("b_var", &second);
    EXPECT_EQ(config.registry.Find("b_var"), first.get());
    first.reset();
    EXPECT_EQ(config.registry.Find("b_var"), nullptr);
}

TEST(ConfigVarRegistry, ApplyConfigAndRawRead) {
    IsolatedConfig config;
    ConfigVariable<int> a("apply_a", 4, 1, &config.registry);
    ConfigVariable<UtfString> b("apply_b", 4, UtfString("x"), &config.registry);
    config.store->LoadText("set apply_a 5\nset apply_b \"y z\"\nset unknown 1");
    config.registry.ApplyConfig();
    EXPECT_EQ(a.Get(), 5);
    EXPECT_EQ(Std(b.Get()), "y z");

    UtfString raw("stale");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(config.registry.ReadConfigText("unknown", raw));
    EXPECT_FALSE(config.registry.ReadConfigText("missing", raw));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(raw.empty());
    EXPECT_NE(output.find("Warning: accessing undefined ConfigVariable: missing"), std::string::npos);
}

TEST(ConfigVarRegistry, AttributesAndGraphicsOptionLists) {
    IsolatedConfig config;
    ConfigVariable<UtfString> antiAliasing("r_anti_aliasing", Vant::kConfigFlagApplication, UtfString("none"),
                                           &config.registry);
    const auto* list = antiAliasing.FindAttribute<Vant::StringWithLocalizationListAttribute>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetValues().size(), 3u);
    EXPECT_EQ(Std(list->GetValues()[1]), "fxaa");
    EXPECT_EQ(Std(list->GetLabels()[1]), "gui/menu/settings/fxaa");

    ConfigVariable<int> plain("plain_setting", 1, 0, &config.registry);
    EXPECT_EQ(plain.GetAttributeCount(), 0u);
    plain.AddAttribute(std::make_unique<Vant::DisplayNameAttribute>("gui/menu/settings/plain"));
    plain.AddAttribute(std::make_unique<Vant::PrivateAttribute>());
    Vant::Vector<UtfString> owned;
    owned.emplace_back("row_a");
    plain.AddAttribute(std::make_unique<Vant::OwnerAttribute>(owned));
    ASSERT_NE(plain.FindAttribute<Vant::DisplayNameAttribute>(), nullptr);
    EXPECT_EQ(Std(plain.FindAttribute<Vant::DisplayNameAttribute>()->GetDescriptionKey()),
              "gui/menu/settings/plain_description");
    EXPECT_NE(plain.FindAttribute<Vant::PrivateAttribute>(), nullptr);
    EXPECT_EQ(Std(plain.FindAttribute<Vant::OwnerAttribute>()->GetOwnedNames()[0]), "row_a");
    EXPECT_EQ(plain.FindAttribute<Vant::StringWithLocalizationListAttribute>(), nullptr);
}

TEST(ScopedConfigCallbacks, UnregistersOnlyItsOwn) {
    IsolatedConfig config;
    ConfigVariable<int> a("scoped_a", 4, 0, &config.registry);
    ConfigVariable<int> b("scoped_b", 4, 0, &config.registry);
    int mine = 0;
    int theirs = 0;
    {
        Vant::ScopedConfigCallbacks scope;
        scope.UnregisterAll(); // empty: touches nothing
        scope.Add(&a, a.RegisterCallback([&](const int&) { ++mine; }));
        a.RegisterCallback([&](const int&) { ++theirs; });
        const auto second = a.RegisterCallback([&](const int&) { ++mine; });
        scope.Add(&a, second); // a second id for the same variable is not recorded
        scope.Add(&b, b.RegisterCallback([&](const int&) { ++mine; }));
        EXPECT_EQ(scope.GetCount(), 2u);
        a.Set(1);
        b.Set(1);
        EXPECT_EQ(mine, 3);
        scope.UnregisterAll();
        EXPECT_TRUE(scope.IsEmpty());
        a.Set(2);
        b.Set(2);
        EXPECT_EQ(mine, 4); // the unrecorded second callback stays
        EXPECT_EQ(theirs, 2);
        // Reusable after emptying; destruction removes what it holds.
        scope.Add(&b, b.RegisterCallback([&](const int&) { mine += 10; }));
    }
    b.Set(3);
    EXPECT_EQ(mine, 4);
}

} // namespace
