#include "engine/vant/app/input/ActionMapper.h"

#include <cstring>

namespace Vant {

ActionMapper::ActionMapper() = default;

ActionMapper::~ActionMapper() = default;

void ActionMapper::BindInput(const char* action, std::int32_t code, float value) {
    m_bindings.push_back(CodeBinding{code, Binding{UtfString(action), value}});
    if (!FindValue(action))
        m_values.push_back(ActionValue{UtfString(action), 0.0f, 0.0f});
}

Vector<const ActionMapper::Binding*> ActionMapper::GetBindings(std::int32_t code) const {
    Vector<const Binding*> found;
    for (const CodeBinding& entry : m_bindings)
        if (entry.code == code)
            found.push_back(&entry.binding);
    return found;
}

ActionMapper::ActionValue* ActionMapper::FindValue(const char* action) {
    for (ActionValue& value : m_values)
        if (std::strcmp(value.action.c_str(), action) == 0)
            return &value;
    return nullptr;
}

const ActionMapper::ActionValue* ActionMapper::FindValue(const char* action) const {
    return const_cast<ActionMapper*>(this)->FindValue(action);
}

void ActionMapper::Apply(std::int32_t code, bool down) {
    if (!m_enabled)
        return;
    for (const CodeBinding& entry : m_bindings)
        if (entry.code == code)
            FindValue(entry.binding.action.c_str())->value = down ? entry.binding.value : 0.0f;
}

void ActionMapper::OnKeyDown(std::int32_t code) { Apply(code, true); }

void ActionMapper::OnKeyUp(std::int32_t code) { Apply(code, false); }

void ActionMapper::Update() {
    for (ActionValue& value : m_values)
        value.previous = value.value;
}

float ActionMapper::GetActionValue(const char* action) const {
    const ActionValue* value = FindValue(action);
    return value ? value->value : 0.0f;
}

bool ActionMapper::IsActionActive(const char* action) const { return GetActionValue(action) != 0.0f; }

bool ActionMapper::IsActionChanged(const char* action) const {
    const ActionValue* value = FindValue(action);
    return value && value->value != value->previous;
}

} // namespace Vant
