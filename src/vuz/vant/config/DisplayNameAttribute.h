#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

// The localisation key of a setting's caption; the description key is the same key + "_description".
class DisplayNameAttribute : public Attribute {
public:
    explicit DisplayNameAttribute(UtfStringView key);
    ~DisplayNameAttribute() override;

    const UtfString& GetKey() const { return m_key; }
    UtfString GetDescriptionKey() const;

private:
    UtfString m_key;
};

} // namespace Vant
