#include "vuz/vant/config/ConstraintWithRangeAttribute.h"

namespace Vant {

ConstraintWithRangeAttribute::ConstraintWithRangeAttribute() = default;

ConstraintWithRangeAttribute::ConstraintWithRangeAttribute(double minimum, double maximum, double step) {
    SetMinimum(minimum);
    SetMaximum(maximum);
    SetStep(step);
}

ConstraintWithRangeAttribute::~ConstraintWithRangeAttribute() = default;

void ConstraintWithRangeAttribute::SetMinimum(double value) {
    m_minimum = value;
    m_hasMinimum = true;
}

void ConstraintWithRangeAttribute::SetMaximum(double value) {
    m_maximum = value;
    m_hasMaximum = true;
}

void ConstraintWithRangeAttribute::SetStep(double value) {
    m_step = value;
    m_hasStep = true;
}

void ConstraintWithRangeAttribute::SetDefault(double value) {
    m_default = value;
    m_hasDefault = true;
}

} // namespace Vant
