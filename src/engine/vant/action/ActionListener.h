#pragma once

namespace Vant {

class ActionMapperStack;
class UtfString;

// Told of every action whose value changed over the last update of a stack's mappers.
class ActionListener {
public:
    virtual ~ActionListener();
    virtual void OnActionChanged(ActionMapperStack& stack, const UtfString& action, float previous, float current) = 0;
};

} // namespace Vant
