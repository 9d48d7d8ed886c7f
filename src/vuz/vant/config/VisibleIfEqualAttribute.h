#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

// A setting's row shows only while another setting's value text equals the given text.
class VisibleIfEqualAttribute : public Attribute {
public:
    VisibleIfEqualAttribute(UtfStringView variableName, UtfStringView value);
    ~VisibleIfEqualAttribute() override;

    const UtfString& GetVariableName() const { return m_variableName; }
    const UtfString& GetValue() const { return m_value; }

private:
    UtfString m_variableName;
    UtfString m_value;
};

} // namespace Vant
