#pragma once

#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

// The range a settings screen or editor offers for a numeric value: minimum, maximum, step and a
// default, each present only when set. It does not limit the values that files and the console may set.
class ConstraintWithRangeAttribute : public Attribute {
public:
    ConstraintWithRangeAttribute();
    // All three set.
    ConstraintWithRangeAttribute(double minimum, double maximum, double step);
    ~ConstraintWithRangeAttribute() override;

    void SetMinimum(double value);
    void SetMaximum(double value);
    void SetStep(double value);
    void SetDefault(double value);

    bool HasMinimum() const { return m_hasMinimum; }
    bool HasMaximum() const { return m_hasMaximum; }
    bool HasStep() const { return m_hasStep; }
    bool HasDefault() const { return m_hasDefault; }
    // 0 when not set.
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetStep() const { return m_step; }
    double GetDefault() const { return m_default; }

private:
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_step = 0.0;
    double m_default = 0.0;
    bool m_hasMinimum = false;
    bool m_hasMaximum = false;
    bool m_hasStep = false;
    bool m_hasDefault = false;
};

} // namespace Vant
