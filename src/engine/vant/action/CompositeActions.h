#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/vant/action/CompositeAction.h"

namespace Vant {

// Base of the kinds that combine a list of actions.
class CompositeListAction : public CompositeAction {
public:
    CompositeListAction();
    explicit CompositeListAction(std::initializer_list<const char*> names);
    explicit CompositeListAction(const Vector<UtfString>& names);
    ~CompositeListAction() override;
    Vector<UtfString> GetInputActions() const override;

    Vector<UtfString> actions;
};

// The product of the actions' values; 1 for an empty list.
class CompositeAndAction : public CompositeListAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeAndAction)
    using CompositeListAction::CompositeListAction;
    ~CompositeAndAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
};

// The sum of the actions' values, clamped to 0..1.
class CompositeOrAction : public CompositeListAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeOrAction)
    using CompositeListAction::CompositeListAction;
    ~CompositeOrAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
};

// The value of the last listed action that is not 0, else the first one's.
class CompositeAbsMaxAction : public CompositeListAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeAbsMaxAction)
    using CompositeListAction::CompositeListAction;
    ~CompositeAbsMaxAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
};

// The index of the listed action chosen last, -1 for none.
class CompositeSelectAction : public CompositeListAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeSelectAction)
    using CompositeListAction::CompositeListAction;
    ~CompositeSelectAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;

    std::int32_t active_action = -1;
};

// 1 when the action is above the threshold, else 0.
class CompositeBinaryAction : public CompositeAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeBinaryAction)
    CompositeBinaryAction();
    CompositeBinaryAction(const char* action, float threshold);
    ~CompositeBinaryAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
    Vector<UtfString> GetInputActions() const override;

    UtfString action;
    float threshold = 0.0f;
};

// 1 above the threshold, 0 at it, -1 below.
class CompositeCompareAction : public CompositeAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeCompareAction)
    CompositeCompareAction();
    ~CompositeCompareAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
    Vector<UtfString> GetInputActions() const override;

    UtfString action;
    float treshold = 0.0f;
};

// 1 when the action equals the value, else 0.
class CompositeEqualAction : public CompositeAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeEqualAction)
    CompositeEqualAction();
    CompositeEqualAction(const char* actionCondition, float compareValue);
    ~CompositeEqualAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
    Vector<UtfString> GetInputActions() const override;

    UtfString action_condition;
    float compare_value = 0.0f;
};

// A logical not of a key-driven action, an arithmetic negation of any other.
class CompositeNegateAction : public CompositeAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeNegateAction)
    CompositeNegateAction();
    ~CompositeNegateAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
    Vector<UtfString> GetInputActions() const override;

    UtfString action;
};

// While the action is held: a ramp from 0 to 1 over the time limit, repeated after a pause.
class CompositeProgresiveAction : public CompositeAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeProgresiveAction)
    CompositeProgresiveAction();
    CompositeProgresiveAction(const char* action, float timeLimit, float pause);
    ~CompositeProgresiveAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
    void Advance(float frameTime) override;
    Vector<UtfString> GetInputActions() const override;

    UtfString action;
    float time_limit = 0.0f;
    float timer = 0.0f;
    // Negative: ramp once and stay at 1.
    float pause = 1.0f;
};

// The press value for one update when the action is pressed the required number of times after
// the press that opens the time window.
class CompositeTapsAction : public CompositeAction {
public:
    VANT_SELF_AWARE_TYPE(CompositeTapsAction)
    CompositeTapsAction();
    ~CompositeTapsAction() override;
    bool Evaluate(const ActionMap::CompositePair& pair, ActionMapper& mapper) override;
    void Advance(float frameTime) override;
    Vector<UtfString> GetInputActions() const override;

    UtfString action;
    float time_limit = 0.0f;
    float timer = 0.0f;
    std::int32_t required_tap_count = 0;
    std::int32_t tap_count = 0;
    float lastTapValue = 0.0f;
};

} // namespace Vant
