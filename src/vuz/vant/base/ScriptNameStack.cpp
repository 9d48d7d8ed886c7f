#include "vuz/vant/base/ScriptNameStack.h"

namespace Vant {

namespace {
thread_local std::vector<std::uint32_t> t_names;
}

void ScriptNameStack::Push(std::uint32_t nameHash) { t_names.push_back(nameHash); }

void ScriptNameStack::Pop() {
    if (!t_names.empty())
        t_names.pop_back();
}

std::vector<std::uint32_t> ScriptNameStack::Copy() { return t_names; }

} // namespace Vant
