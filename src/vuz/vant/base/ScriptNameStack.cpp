#include "vuz/vant/base/ScriptNameStack.h"

#include <atomic>

namespace Vant {

namespace {
thread_local std::vector<std::uint32_t> t_names;
// Written by every push on every thread, never cleared, read only for reports.
std::atomic<std::uint32_t> g_lastPushedScriptName{0};
} // namespace

void ScriptNameStack::Push(std::uint32_t nameHash) {
    t_names.push_back(nameHash);
    g_lastPushedScriptName.store(nameHash, std::memory_order_relaxed);
}

void ScriptNameStack::Pop() {
    if (!t_names.empty())
        t_names.pop_back();
}

std::vector<std::uint32_t> ScriptNameStack::Copy() { return t_names; }

std::uint32_t ScriptNameStack::GetCurrent() {
    return t_names.empty() ? g_lastPushedScriptName.load(std::memory_order_relaxed) : t_names.back();
}

} // namespace Vant
