#pragma once

#include <cstdint>
#include <memory>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class ConfigVarRegistry;
class ConfigVariableBase;
template <class T> class ConfigVariable;

// Settings of the core that exist before any unit declares its own: "show_assert_dialog" and
// "show_crash_dialog" (their values reach the core's records), "task_scheduler_thread_count"
// and "developer_box_answer". The process-wide registry owns them.
ConfigVariable<bool>& GetShowAssertDialogVariable();
ConfigVariable<bool>& GetShowCrashDialogVariable();
ConfigVariable<std::uint64_t>& GetTaskSchedulerThreadCountVariable();
ConfigVariable<UtfString>& GetDeveloperBoxAnswerVariable();

// The worker count for TaskScheduler::Create: the setting, kept within 1 to 1024.
std::uint32_t GetTaskSchedulerThreadCount();

// Creates them into `owned`, registered in `registry`.
void CreateCoreConfigVariables(ConfigVarRegistry& registry, Vector<std::unique_ptr<ConfigVariableBase>>& owned);

} // namespace Vant
