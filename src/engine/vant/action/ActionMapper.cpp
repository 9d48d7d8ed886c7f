#include "engine/vant/action/ActionMapper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/vant/action/CompositeAction.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/reflection/Type.h"
#include "vuz/vant/reflection/TypeRegistry.h"
#include "vuz/vant/reflection/TypeUtils.h"

namespace Vant {

namespace {

constexpr const char* kActionMapperLocation = "engine/vant/action/ActionMapper";

bool IsSameInputSource(const ActionMapper::InputRecord& a, const ActionMapper::InputRecord& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case ActionMapper::kKeyInput:
        return a.code == b.code;
    case ActionMapper::kStickInput:
        return a.stickNo == b.stickNo && a.axis == b.axis;
    case ActionMapper::kTriggerInput:
        return (a.code & 0xFF) == (b.code & 0xFF);
    default:
        // One pulse per action at a time.
        return true;
    }
}

} // namespace

ActionMapper::ActionMapper() = default;

ActionMapper::~ActionMapper() = default;

void ActionMapper::Update(float) {}

void ActionMapper::BindInput(const UtfString& action, std::int32_t keyCode, float value) {
    key_to_action_map[keyCode].push_back(KeyActionInfo{action, value});
}

void ActionMapper::BindInputAxis(const UtfString& action, std::int32_t negativeKeyCode, std::int32_t positiveKeyCode) {
    BindInput(action, negativeKeyCode, -1.0f);
    BindInput(action, positiveKeyCode, 1.0f);
}

void ActionMapper::UnbindInput(const UtfString& action, std::int32_t keyCode) {
    SetActionBlocking(action, true);
    auto found = key_to_action_map.find(keyCode);
    if (found == key_to_action_map.end())
        return;
    Vector<KeyActionInfo>& list = found->second;
    auto binding =
        std::find_if(list.begin(), list.end(), [&](const KeyActionInfo& info) { return info.action_name == action; });
    if (binding != list.end())
        list.erase(binding);
    if (list.empty())
        key_to_action_map.erase(found);
}

void ActionMapper::BindStick(const UtfString& action, std::int32_t stickNo, std::int32_t axis) {
    stick_to_action_map[StickKey{stickNo, axis}] = action;
}

void ActionMapper::UnbindStick(const UtfString& action) {
    SetActionBlocking(action, true);
    for (auto it = stick_to_action_map.begin(); it != stick_to_action_map.end();)
        it = it->second == action ? stick_to_action_map.erase(it) : std::next(it);
}

void ActionMapper::BindTrigger(const UtfString& action, std::int32_t triggerCode) {
    trigger_to_action_map[triggerCode] = action;
}

namespace {

void SetMouseName(Vector<UtfString>& names, const UtfString& action, std::int32_t axis) {
    if (axis < 0 || static_cast<std::size_t>(axis) >= names.size()) {
        Log(("Mouse axis out of range: " + std::to_string(axis) + " for " + action.c_str()).c_str(),
            kActionMapperLocation);
        return;
    }
    names[static_cast<std::size_t>(axis)] = action;
}

} // namespace

void ActionMapper::SetMouseAxisAction(const UtfString& action, std::int32_t axis) {
    SetMouseName(mouse_axis_action_names, action, axis);
}

void ActionMapper::SetMouseAbsoluteAction(const UtfString& action, std::int32_t axis) {
    SetMouseName(mouse_absolute_action_names, action, axis);
}

void ActionMapper::SetMouseWheelAction(const UtfString& action) { mouse_wheel_action = action; }

void ActionMapper::ClearBindings() {
    key_to_action_map.clear();
    stick_to_action_map.clear();
    trigger_to_action_map.clear();
    composite_action_map.clear();
    mouse_wheel_action.clear();
    for (Vector<UtfString>* names : {&mouse_axis_action_names, &mouse_absolute_action_names})
        for (std::size_t i = 0; i < names->size() && i < 2; ++i)
            (*names)[i].clear();
}

void ActionMapper::SetActionBlocking(const UtfString& action, bool blocking) {
    const StringHash hash(StringHash::CalcHash(action));
    if (blocking)
        non_blocking_action_set.erase(hash);
    else
        non_blocking_action_set.insert(hash);
}

bool ActionMapper::AddCompositeAction(const UtfString& action, const CompositeAction& composite) {
    const Type* type = TypeRegistry::GetInstance()->FindType(composite.GetTypeHash());
    if (!type)
        return false;
    SharedPtr<CompositeAction> copy;
    TypeUtils::AssignSharedCopy(&copy, *type, &composite);
    auto same = std::find_if(composite_action_map.begin(), composite_action_map.end(),
                             [&](const CompositePair& pair) { return pair.name == action; });
    if (same != composite_action_map.end())
        composite_action_map.erase(same);
    composite_action_map.push_back(CompositePair{action, std::move(copy)});
    return true;
}

float ActionMapper::GetActionValue(const UtfString& action) const {
    auto found = m_currentValues.find(action);
    return found == m_currentValues.end() ? 0.0f : found->second;
}

bool ActionMapper::TryGetActionValue(const UtfString& action, std::int32_t table, float& value) const {
    const ValueTable& values = table == 0 ? m_currentValues : m_previousValues;
    auto found = values.find(action);
    if (found == values.end())
        return false;
    value = found->second;
    return true;
}

bool ActionMapper::IsActionActive(const UtfString& action) const {
    float value = 0.0f;
    // NaN counts as not active.
    return TryGetActionValue(action, 0, value) && (value < 0.0f || value > 0.0f);
}

bool ActionMapper::IsActionChanged(const UtfString& action) const {
    float current = 0.0f;
    float previous = 0.0f;
    const bool hasCurrent = TryGetActionValue(action, 0, current);
    const bool hasPrevious = TryGetActionValue(action, 1, previous);
    if (hasCurrent != hasPrevious)
        return true;
    return hasCurrent && (current < previous || current > previous);
}

bool ActionMapper::IsActionStarted(const UtfString& action) const {
    return IsActionChanged(action) && IsActionActive(action);
}

bool ActionMapper::IsActionStopped(const UtfString& action) const {
    return IsActionChanged(action) && !IsActionActive(action);
}

bool ActionMapper::IsBlockingAction(const UtfString& action) const {
    return non_blocking_action_set.find(StringHash(StringHash::CalcHash(action))) == non_blocking_action_set.end();
}

void ActionMapper::GetInputsForAction(const UtfString& action, Vector<std::int32_t>& codes) const {
    for (const auto& entry : key_to_action_map)
        for (const KeyActionInfo& info : entry.second)
            if (info.action_name == action) {
                codes.push_back(entry.first);
                break;
            }
}

void ActionMapper::GetStickForAction(const UtfString& action, Vector<std::int32_t>& sticks) const {
    for (const auto& entry : stick_to_action_map)
        if (entry.second == action) {
            sticks.push_back(entry.first.stick_no);
            return;
        }
}

void ActionMapper::GetActionNames(Vector<UtfString>& names) const {
    for (const auto& entry : key_to_action_map)
        for (const KeyActionInfo& info : entry.second)
            names.push_back(info.action_name);
    for (const auto& entry : stick_to_action_map)
        names.push_back(entry.second);
    for (const CompositePair& pair : composite_action_map)
        names.push_back(pair.name);
}

float ActionMapper::GetBindingValue(const UtfString& action, std::int32_t keyCode) const {
    // Looked up without inserting: an empty list left behind would make the key consumed.
    auto found = key_to_action_map.find(keyCode);
    if (found == key_to_action_map.end())
        return 0.0f;
    for (const KeyActionInfo& info : found->second)
        if (info.action_name == action)
            return info.value;
    return 0.0f;
}

void ActionMapper::SetActionValue(const UtfString& action, float value) { m_currentValues[action] = value; }

void ActionMapper::PulseAction(const UtfString& action, float value) {
    InputRecord pulse;
    pulse.kind = kPulseInput;
    pulse.oneShot = true;
    SetActionInput(action, value, pulse);
}

void ActionMapper::Activate() {
    if (m_active)
        return;
    m_active = true;
    m_currentValues = m_previousValues;
}

void ActionMapper::Deactivate() {
    if (!m_active)
        return;
    m_active = false;
    m_previousValues = m_currentValues;
    ResetInputs();
}

void ActionMapper::ResetInputs() {
    for (auto& entry : m_inputs)
        entry.second.clear();
    for (auto& entry : m_currentValues)
        entry.second = 0.0f;
}

void ActionMapper::SetActionInput(const UtfString& action, float value, const InputRecord& source) {
    Vector<InputRecord>& list = m_inputs[action];
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const InputRecord& record) { return IsSameInputSource(record, source); });
    if (same != list.end())
        list.erase(same);
    InputRecord record = source;
    record.order = 0;
    record.value = value;
    list.push_back(record);
    // The greatest magnitude ends last; among equal ones the newest.
    std::stable_sort(list.begin(), list.end(), [](const InputRecord& a, const InputRecord& b) {
        return std::fabs(a.value) < std::fabs(b.value);
    });
}

void ActionMapper::ApplyInputs() {
    for (auto& entry : m_inputs)
        m_currentValues[entry.first] = entry.second.empty() ? 0.0f : entry.second.back().value;
    for (auto& entry : m_inputs) {
        Vector<InputRecord>& list = entry.second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const InputRecord& record) {
                                      return record.oneShot && record.kind != kKeyInput && record.kind != kStickInput &&
                                             record.kind != kTriggerInput;
                                  }),
                   list.end());
    }
}

void ActionMapper::StorePreviousValues() { m_previousValues = m_currentValues; }

void ActionMapper::AdvanceAndEvaluateComposites(float frameTime) {
    // A composite may rebind the map while it runs; index rather than iterate.
    for (std::size_t i = 0; i < composite_action_map.size(); ++i) {
        const CompositePair pair = composite_action_map[i];
        if (!pair.compositeAction)
            continue;
        pair.compositeAction->Advance(frameTime);
        pair.compositeAction->Evaluate(pair, *this);
    }
}

bool ActionMapper::OnKey(std::int32_t keyCode, bool pressed) {
    if (!m_active)
        return false;
    auto found = key_to_action_map.find(keyCode);
    if (found == key_to_action_map.end())
        return false;
    // Copied: a derived mapper may rebind from an action's reaction.
    const Vector<KeyActionInfo> bindings = found->second;
    bool blocking = true;
    for (const KeyActionInfo& info : bindings) {
        InputRecord source;
        if (keyCode == kDoubleClickCode) {
            source.kind = kPulseInput;
            source.oneShot = true;
        } else {
            source.kind = kKeyInput;
            source.code = keyCode;
        }
        SetActionInput(info.action_name, pressed ? info.value : 0.0f, source);
        blocking = IsBlockingAction(info.action_name) && blocking;
    }
    return blocking;
}

bool ActionMapper::OnStick(std::int32_t stickNo, std::int32_t axis, float value) {
    if (!m_active)
        return false;
    auto found = stick_to_action_map.find(StickKey{stickNo, axis});
    if (found == stick_to_action_map.end())
        return false;
    InputRecord source;
    source.kind = kStickInput;
    source.stickNo = stickNo & 0xFF;
    source.axis = axis;
    const UtfString action = found->second;
    SetActionInput(action, value, source);
    return IsBlockingAction(action);
}

bool ActionMapper::OnTrigger(std::int32_t triggerCode, float value) {
    if (!m_active)
        return false;
    auto found = trigger_to_action_map.find(triggerCode);
    if (found == trigger_to_action_map.end())
        return false;
    InputRecord source;
    source.kind = kTriggerInput;
    source.code = triggerCode;
    const UtfString action = found->second;
    SetActionInput(action, value, source);
    return IsBlockingAction(action);
}

bool ActionMapper::OnMouseName(const Vector<UtfString>& names, std::int32_t axis, float value) {
    if (!m_active || axis < 0 || static_cast<std::size_t>(axis) >= names.size())
        return false;
    const UtfString& action = names[static_cast<std::size_t>(axis)];
    if (action.empty())
        return false;
    SetActionValue(action, value);
    return IsBlockingAction(action);
}

bool ActionMapper::OnMouseAxis(std::int32_t axis, float value) {
    return OnMouseName(mouse_axis_action_names, axis, value);
}

bool ActionMapper::OnMouseAbsolute(std::int32_t axis, float value) {
    return OnMouseName(mouse_absolute_action_names, axis, value);
}

bool ActionMapper::OnMouseWheel(float value) {
    if (!m_active || mouse_wheel_action.empty())
        return false;
    SetActionValue(mouse_wheel_action, value);
    return IsBlockingAction(mouse_wheel_action);
}

} // namespace Vant
