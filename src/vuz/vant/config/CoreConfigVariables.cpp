#include "vuz/vant/config/CoreConfigVariables.h"

#include <algorithm>

#include "vuz/vant/base/DebugSettings.h"
#include "vuz/vant/base/DeveloperBox.h"
#include "vuz/vant/concurrent/CpuCoreCount.h"
#include "vuz/vant/config/ConfigVarRegistry.h"
#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {
namespace {

struct CoreVariables {
    ConfigVariable<bool>* showAssertDialog = nullptr;
    ConfigVariable<bool>* showCrashDialog = nullptr;
    ConfigVariable<std::uint64_t>* taskSchedulerThreadCount = nullptr;
    ConfigVariable<UtfString>* developerBoxAnswer = nullptr;
};

CoreVariables g_core;

CoreVariables& Core() {
    ConfigVarRegistry::GetInstance();
    return g_core;
}

// A boolean setting whose value the core reads from its own record (the abort must not wait for
// a lock or a registry).
ConfigVariable<bool>* MakeCoreBool(const char* name, ConfigVarRegistry& registry,
                                   Vector<std::unique_ptr<ConfigVariableBase>>& owned) {
    CoreBoolSetting* record = FindCoreBoolSetting(name);
    auto variable = std::make_unique<ConfigVariable<bool>>(name, record->flags, record->defaultValue, &registry);
    variable->RegisterCallback([record](const bool& value) { record->value.store(value, std::memory_order_relaxed); });
    // A value the core was given before the registry existed carries over.
    variable->Set(record->value.load(std::memory_order_relaxed));
    ConfigVariable<bool>* raw = variable.get();
    owned.push_back(std::move(variable));
    return raw;
}

} // namespace

void CreateCoreConfigVariables(ConfigVarRegistry& registry, Vector<std::unique_ptr<ConfigVariableBase>>& owned) {
    g_core.showAssertDialog = MakeCoreBool("show_assert_dialog", registry, owned);
    g_core.showCrashDialog = MakeCoreBool("show_crash_dialog", registry, owned);

    auto threads = std::make_unique<ConfigVariable<std::uint64_t>>("task_scheduler_thread_count", kConfigFlagDebug,
                                                                   std::uint64_t(GetCpuCoreCount()), &registry);
    g_core.taskSchedulerThreadCount = threads.get();
    owned.push_back(std::move(threads));

    auto answer =
        std::make_unique<ConfigVariable<UtfString>>("developer_box_answer", kConfigFlagDebug, UtfString(), &registry);
    answer->RegisterCallback([](const UtfString& value) { SetDeveloperBoxAnswer(value.c_str()); });
    g_core.developerBoxAnswer = answer.get();
    owned.push_back(std::move(answer));
}

ConfigVariable<bool>& GetShowAssertDialogVariable() { return *Core().showAssertDialog; }
ConfigVariable<bool>& GetShowCrashDialogVariable() { return *Core().showCrashDialog; }
ConfigVariable<std::uint64_t>& GetTaskSchedulerThreadCountVariable() { return *Core().taskSchedulerThreadCount; }
ConfigVariable<UtfString>& GetDeveloperBoxAnswerVariable() { return *Core().developerBoxAnswer; }

std::uint32_t GetTaskSchedulerThreadCount() {
    // 0 workers would leave every parallel wait hanging; a huge count would exhaust the process.
    const std::uint64_t count = GetTaskSchedulerThreadCountVariable().Get();
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(count, 1, 1024));
}

} // namespace Vant
