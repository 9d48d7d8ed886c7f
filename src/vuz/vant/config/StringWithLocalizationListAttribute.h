#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

// The values a setting accepts and, position by position, the localisation key of each label.
class StringWithLocalizationListAttribute : public Attribute {
public:
    StringWithLocalizationListAttribute(const Vector<UtfString>& values, const Vector<UtfString>& labels);
    ~StringWithLocalizationListAttribute() override;

    const Vector<UtfString>& GetValues() const { return m_values; }
    const Vector<UtfString>& GetLabels() const { return m_labels; }
    // Replaces both lists (the language list is filled once the languages are known).
    void Assign(const Vector<UtfString>& values, const Vector<UtfString>& labels);

private:
    Vector<UtfString> m_values;
    Vector<UtfString> m_labels;
};

} // namespace Vant
