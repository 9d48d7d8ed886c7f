#include "vuz/vant/config/StringWithLocalizationListAttribute.h"

namespace Vant {

StringWithLocalizationListAttribute::StringWithLocalizationListAttribute(const Vector<UtfString>& values,
                                                                         const Vector<UtfString>& labels)
    : m_values(values), m_labels(labels) {}

StringWithLocalizationListAttribute::~StringWithLocalizationListAttribute() = default;

void StringWithLocalizationListAttribute::Assign(const Vector<UtfString>& values, const Vector<UtfString>& labels) {
    m_values = values;
    m_labels = labels;
}

} // namespace Vant
