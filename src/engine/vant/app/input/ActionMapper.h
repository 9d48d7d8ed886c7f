#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SelfAwareType.h"

namespace Vant {

// Turns input codes into named actions with values. A code may carry several actions and an action
// may be bound to several codes. Input is ignored while the mapper is disabled.
class ActionMapper : public SelfAwareType {
public:
    VANT_SELF_AWARE_TYPE(ActionMapper)

    struct Binding {
        UtfString action;
        float value;
    };

    ActionMapper();
    ~ActionMapper() override;

    void BindInput(const char* action, std::int32_t code, float value);
    // The actions bound to a code, in binding order; empty for an unbound code.
    Vector<const Binding*> GetBindings(std::int32_t code) const;

    void OnKeyDown(std::int32_t code);
    void OnKeyUp(std::int32_t code);
    // Ends a step: the values now held become the ones later changes are measured against.
    void Update();

    float GetActionValue(const char* action) const;
    bool IsActionActive(const char* action) const;
    bool IsActionChanged(const char* action) const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    struct CodeBinding {
        std::int32_t code;
        Binding binding;
    };
    struct ActionValue {
        UtfString action;
        float value;
        float previous;
    };

    ActionValue* FindValue(const char* action);
    const ActionValue* FindValue(const char* action) const;
    void Apply(std::int32_t code, bool down);

    Vector<CodeBinding> m_bindings;
    Vector<ActionValue> m_values;
    bool m_enabled = true;
};

} // namespace Vant
