#include <gtest/gtest.h>

#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/concurrent/CpuCoreCount.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/config/CoreConfigVariables.h"
#include "vuz/vant/config/StringWithLocalizationListAttribute.h"

namespace {

TEST(CoreConfigVariables, RegisteredWithTheProcessRegistry) {
    Vant::ConfigVarRegistry* registry = Vant::ConfigVarRegistry::GetInstance();
    EXPECT_EQ(registry, Vant::ConfigVarRegistry::GetInstance());
    for (const char* name :
         {"show_assert_dialog", "show_crash_dialog", "task_scheduler_thread_count", "developer_box_answer"}) {
        SCOPED_TRACE(name);
        Vant::ConfigVariableBase* variable = registry->Find(name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->GetFlags(), Vant::kConfigFlagDebug);
    }
    EXPECT_EQ(Vant::GetTaskSchedulerThreadCountVariable().GetDefault(), Vant::GetCpuCoreCount());
    EXPECT_EQ(Vant::GetTaskSchedulerThreadCount(), Vant::GetCpuCoreCount());
}

TEST(CoreConfigVariables, ValuesReachTheCore) {
    Vant::ConfigVarRegistry* registry = Vant::ConfigVarRegistry::GetInstance();
    // Other cases of the process may have left the variable at "0" with the core set directly:
    // only a change reaches the core.
    registry->Find("show_assert_dialog")->SetFromString("1");
    registry->Find("show_assert_dialog")->SetFromString("0");
    EXPECT_FALSE(Vant::GetShowAssertDialog());
    EXPECT_TRUE(Vant::GetShowCrashDialog());
    registry->Find("show_assert_dialog")->SetFromString("1");
    EXPECT_TRUE(Vant::GetShowAssertDialog());

    registry->Find("developer_box_answer")->SetFromString("continue");
    EXPECT_EQ(Vant::GetDeveloperBoxAnswer(), "continue");
    registry->Find("developer_box_answer")->ResetToDefault();
    EXPECT_EQ(Vant::GetDeveloperBoxAnswer(), "");

    // The worker count stays within what the scheduler can run.
    auto& threads = Vant::GetTaskSchedulerThreadCountVariable();
    threads.Set(0);
    EXPECT_EQ(Vant::GetTaskSchedulerThreadCount(), 1u);
    threads.Set(1ull << 40);
    EXPECT_EQ(Vant::GetTaskSchedulerThreadCount(), 1024u);
    threads.ResetToDefault();
}

TEST(CoreConfigVariables, GraphicsSettingsGetTheirLists) {
    // A registry of the test's own: the process one may hold the renderer's "r_vrs" already.
    Vant::ConfigVarRegistry registry;
    Vant::ConfigVariable<Vant::UtfString> vrs("r_vrs", Vant::kConfigFlagApplication, Vant::UtfString("none"),
                                              &registry);
    const auto* list = vrs.FindAttribute<Vant::StringWithLocalizationListAttribute>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetValues().size(), 2u);
    EXPECT_EQ(registry.Find("r_vrs"), &vrs);
}

} // namespace
