#pragma once

#include <cstdint>

#include "engine/vant/action/ActionMap.h"

namespace Vant {

class CompositeAction;

// Turns input into named actions with float values. Every update the action context settles the
// values from the latest input of each source, keeps the previous update's values for edges and
// evaluates the composite actions. Screens and systems derive their own mappers from this one.
class ActionMapper : public ActionMap {
public:
    VANT_SELF_AWARE_TYPE(ActionMapper)

    // Where an action's input came from; a newer value of the same source replaces the older.
    enum InputKind : std::int32_t { kKeyInput = 1, kStickInput = 2, kTriggerInput = 3, kPulseInput = 4 };

    struct InputRecord {
        std::int32_t order = 0;
        float value = 0.0f;
        std::int32_t kind = 0;
        // Key or trigger code.
        std::int32_t code = 0;
        std::int32_t stickNo = 0;
        std::int32_t axis = 0;
        // Pulses are applied once, then dropped.
        bool oneShot = false;
    };

    using ValueTable = UnorderedMap<UtfString, float>;

    // The left-button double click: it has no release, so it is a pulse.
    static constexpr std::int32_t kDoubleClickCode = 519;

    ActionMapper();
    ~ActionMapper() override;

    // Per-update logic of derived mappers; nothing here.
    virtual void Update(float frameTime);
    // Input handlers: true when the input is consumed and lower mappers must not see it.
    virtual bool OnStick(std::int32_t stickNo, std::int32_t axis, float value);
    virtual bool OnKey(std::int32_t keyCode, bool pressed);
    virtual bool OnTrigger(std::int32_t triggerCode, float value);
    virtual bool OnMouseAxis(std::int32_t axis, float value);
    virtual bool OnMouseAbsolute(std::int32_t axis, float value);
    virtual bool OnMouseWheel(float value);

    // Binding. No check for an equal binding already made.
    void BindInput(const UtfString& action, std::int32_t keyCode, float value);
    // The negative code with -1, the positive with +1.
    void BindInputAxis(const UtfString& action, std::int32_t negativeKeyCode, std::int32_t positiveKeyCode);
    void BindKeyPair(const UtfString& action, std::int32_t negativeKeyCode, std::int32_t positiveKeyCode) {
        BindInputAxis(action, negativeKeyCode, positiveKeyCode);
    }
    // Also makes the action blocking.
    void UnbindInput(const UtfString& action, std::int32_t keyCode);
    void BindStick(const UtfString& action, std::int32_t stickNo, std::int32_t axis);
    void BindStickAxis(const UtfString& action, std::int32_t stickNo, std::int32_t axis) {
        BindStick(action, stickNo, axis);
    }
    void UnbindStick(const UtfString& action);
    void BindTrigger(const UtfString& action, std::int32_t triggerCode);
    // Axis 0 is x, 1 is y; an axis the list does not reach is refused with a log line.
    void SetMouseAxisAction(const UtfString& action, std::int32_t axis);
    void SetMouseAbsoluteAction(const UtfString& action, std::int32_t axis);
    void SetMouseAbsoluteAxisAction(const UtfString& action, std::int32_t axis) {
        SetMouseAbsoluteAction(action, axis);
    }
    void SetMouseWheelAction(const UtfString& action);
    void ClearBindings();
    void SetActionBlocking(const UtfString& action, bool blocking);
    // Stores a copy made through the composite's registered type, replacing a composite of the same
    // name; false when the type is not registered.
    bool AddCompositeAction(const UtfString& action, const CompositeAction& composite);

    // Queries; names compare as text.
    float GetActionValue(const UtfString& action) const;
    // Table 0 is the current values, 1 the previous update's.
    bool TryGetActionValue(const UtfString& action, std::int32_t table, float& value) const;
    bool IsActionActive(const UtfString& action) const;
    bool IsActionChanged(const UtfString& action) const;
    bool IsActionStarted(const UtfString& action) const;
    bool IsActionStopped(const UtfString& action) const;
    bool IsBlockingAction(const UtfString& action) const;
    void GetInputsForAction(const UtfString& action, Vector<std::int32_t>& codes) const;
    void GetStickForAction(const UtfString& action, Vector<std::int32_t>& sticks) const;
    void GetActionNames(Vector<UtfString>& names) const;
    // 0 when the action is not bound to the code.
    float GetBindingValue(const UtfString& action, std::int32_t keyCode) const;

    // Values and state.
    void SetActionValue(const UtfString& action, float value);
    void PulseAction(const UtfString& action, float value);
    void Activate();
    void Deactivate();
    bool IsActive() const { return m_active; }
    void SetExclusive(bool exclusive) { m_exclusive = exclusive; }
    bool IsExclusive() const { return m_exclusive; }
    void ResetInputs();

    // Steps of the action context's update.
    void SetActionInput(const UtfString& action, float value, const InputRecord& source);
    void ApplyInputs();
    // The current values become the previous ones.
    void StorePreviousValues();
    void AdvanceAndEvaluateComposites(float frameTime);
    const ValueTable& GetCurrentValues() const { return m_currentValues; }
    const ValueTable& GetPreviousValues() const { return m_previousValues; }
    const UnorderedMap<UtfString, Vector<InputRecord>>& GetInputTable() const { return m_inputs; }

private:
    bool OnMouseName(const Vector<UtfString>& names, std::int32_t axis, float value);

    UnorderedMap<UtfString, Vector<InputRecord>> m_inputs;
    ValueTable m_currentValues;
    ValueTable m_previousValues;
    bool m_active = true;
    bool m_exclusive = false;
};

} // namespace Vant
