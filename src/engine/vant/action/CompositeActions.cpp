#include "engine/vant/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/vant/action/ActionMapper.h"

namespace Vant {

namespace {

// A missing value counts as 0.
float CompositeInputValue(const ActionMapper& mapper, const UtfString& action) {
    float value = 0.0f;
    mapper.TryGetActionValue(action, 0, value);
    return value;
}

Vector<UtfString> CompositeSingleInput(const UtfString& action) {
    Vector<UtfString> names;
    names.push_back(action);
    return names;
}

} // namespace

CompositeListAction::CompositeListAction() = default;

CompositeListAction::CompositeListAction(std::initializer_list<const char*> names) {
    for (const char* name : names)
        actions.push_back(UtfString(name));
}

CompositeListAction::CompositeListAction(const Vector<UtfString>& names) : actions(names) {}

CompositeListAction::~CompositeListAction() = default;

Vector<UtfString> CompositeListAction::GetInputActions() const { return actions; }

CompositeAndAction::~CompositeAndAction() = default;

bool CompositeAndAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    float product = 1.0f;
    for (const UtfString& action : actions)
        product *= CompositeInputValue(mapper, action);
    mapper.SetActionValue(pair.name, product);
    return true;
}

CompositeOrAction::~CompositeOrAction() = default;

bool CompositeOrAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    float sum = 0.0f;
    for (const UtfString& action : actions)
        sum += CompositeInputValue(mapper, action);
    mapper.SetActionValue(pair.name, std::min(std::max(sum, 0.0f), 1.0f));
    return true;
}

CompositeAbsMaxAction::~CompositeAbsMaxAction() = default;

bool CompositeAbsMaxAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    // An empty list gives 0.
    float result = actions.empty() ? 0.0f : CompositeInputValue(mapper, actions.front());
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        const float value = CompositeInputValue(mapper, *it);
        if (std::fabs(value) > 0.0f) {
            result = value;
            break;
        }
    }
    mapper.SetActionValue(pair.name, result);
    return true;
}

CompositeSelectAction::~CompositeSelectAction() = default;

bool CompositeSelectAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    std::int32_t highestActive = -1;
    std::size_t activeCount = 0;
    bool chosen = false;
    for (std::int32_t i = static_cast<std::int32_t>(actions.size()) - 1; i >= 0; --i) {
        const UtfString& action = actions[static_cast<std::size_t>(i)];
        if (!(CompositeInputValue(mapper, action) > 0.0f))
            continue;
        if (mapper.IsActionChanged(action)) {
            active_action = i;
            chosen = true;
            break;
        }
        if (highestActive < 0)
            highestActive = i;
        ++activeCount;
    }
    if (!chosen && activeCount != actions.size())
        active_action = highestActive;
    mapper.SetActionValue(pair.name, static_cast<float>(active_action));
    return true;
}

CompositeBinaryAction::CompositeBinaryAction() = default;

CompositeBinaryAction::CompositeBinaryAction(const char* action, float threshold)
    : action(action), threshold(threshold) {}

CompositeBinaryAction::~CompositeBinaryAction() = default;

bool CompositeBinaryAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    mapper.SetActionValue(pair.name, CompositeInputValue(mapper, action) > threshold ? 1.0f : 0.0f);
    return true;
}

Vector<UtfString> CompositeBinaryAction::GetInputActions() const { return CompositeSingleInput(action); }

CompositeCompareAction::CompositeCompareAction() = default;

CompositeCompareAction::~CompositeCompareAction() = default;

bool CompositeCompareAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    const float value = CompositeInputValue(mapper, action);
    const float result = value > treshold ? 1.0f : (value == treshold ? 0.0f : -1.0f);
    mapper.SetActionValue(pair.name, result);
    return true;
}

Vector<UtfString> CompositeCompareAction::GetInputActions() const { return CompositeSingleInput(action); }

CompositeEqualAction::CompositeEqualAction() = default;

CompositeEqualAction::CompositeEqualAction(const char* actionCondition, float compareValue)
    : action_condition(actionCondition), compare_value(compareValue) {}

CompositeEqualAction::~CompositeEqualAction() = default;

bool CompositeEqualAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    const float value = CompositeInputValue(mapper, action_condition);
    const bool differs = value < compare_value || value > compare_value;
    mapper.SetActionValue(pair.name, differs ? 0.0f : 1.0f);
    return true;
}

Vector<UtfString> CompositeEqualAction::GetInputActions() const { return CompositeSingleInput(action_condition); }

CompositeNegateAction::CompositeNegateAction() = default;

CompositeNegateAction::~CompositeNegateAction() = default;

bool CompositeNegateAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    bool keyDriven = false;
    for (const auto& entry : mapper.key_to_action_map) {
        for (const ActionMap::KeyActionInfo& info : entry.second)
            if (info.action_name == action) {
                keyDriven = true;
                break;
            }
        if (keyDriven)
            break;
    }
    const float value = CompositeInputValue(mapper, action);
    mapper.SetActionValue(pair.name, keyDriven ? 1.0f - value : -value);
    return true;
}

Vector<UtfString> CompositeNegateAction::GetInputActions() const { return CompositeSingleInput(action); }

CompositeProgresiveAction::CompositeProgresiveAction() = default;

CompositeProgresiveAction::CompositeProgresiveAction(const char* action, float timeLimit, float pause)
    : action(action), time_limit(timeLimit), pause(pause) {}

CompositeProgresiveAction::~CompositeProgresiveAction() = default;

void CompositeProgresiveAction::Advance(float frameTime) { timer += frameTime; }

bool CompositeProgresiveAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    if (mapper.IsActionChanged(action))
        timer = 0.0f;
    float result = 0.0f;
    if (!(CompositeInputValue(mapper, action) <= 0.0f)) {
        if (pause < 0.0f || timer <= time_limit) {
            // A zero time limit has no ramp: the value is full at once.
            result = time_limit > 0.0f ? std::min(timer, time_limit) / time_limit : 1.0f;
        } else {
            const float own = CompositeInputValue(mapper, pair.name);
            result = own > 0.0f && own < 1.0f ? 1.0f : 0.0f;
            if (timer > pause + time_limit)
                timer = 0.0f;
        }
    }
    mapper.SetActionValue(pair.name, result);
    return true;
}

Vector<UtfString> CompositeProgresiveAction::GetInputActions() const { return CompositeSingleInput(action); }

CompositeTapsAction::CompositeTapsAction() = default;

CompositeTapsAction::~CompositeTapsAction() = default;

void CompositeTapsAction::Advance(float frameTime) { timer -= frameTime; }

bool CompositeTapsAction::Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) {
    const float value = CompositeInputValue(mapper, action);
    if (mapper.IsActionChanged(action) && std::fabs(value) > 0.0f) {
        if (std::fabs(value - lastTapValue) <= 1.0f) {
            const bool expired = timer < 0.0f;
            ++tap_count;
            if (tap_count == required_tap_count)
                mapper.SetActionValue(pair.name, std::fabs(value));
            lastTapValue = value;
            if (!expired)
                return true;
        }
        timer = time_limit;
        tap_count = 0;
        lastTapValue = 0.0f;
    }
    mapper.SetActionValue(pair.name, 0.0f);
    return true;
}

Vector<UtfString> CompositeTapsAction::GetInputActions() const { return CompositeSingleInput(action); }

} // namespace Vant
