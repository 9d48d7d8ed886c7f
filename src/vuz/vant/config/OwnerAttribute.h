#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/Attribute.h"

namespace Vant {

// The settings (by name, in order) whose rows a setting owns on the settings screen.
class OwnerAttribute : public Attribute {
public:
    explicit OwnerAttribute(const Vector<UtfString>& ownedNames);
    ~OwnerAttribute() override;

    const Vector<UtfString>& GetOwnedNames() const { return m_ownedNames; }

private:
    Vector<UtfString> m_ownedNames;
};

} // namespace Vant
