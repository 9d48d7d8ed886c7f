#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/Optional.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The physics group names of the collision matrix, an id for each (its row). Filled when the
// physics object is made; masks of groups use bit (id mod 32).
class PhysicsGroupIds {
public:
    // The process-wide table, empty until the collision matrix is read.
    static PhysicsGroupIds& GetInstance();

    void SetGroupNames(const Vector<UtfString>& names);
    // The id of a group of the matrix; a missing name ends the process, as the physics world would
    // be built against groups that do not exist.
    std::uint32_t GetGroupId(UtfStringView name) const;
    // The same without ending the process: nothing for a missing name.
    Optional<std::uint32_t> FindGroupId(UtfStringView name) const;
    // The shared empty text for an id without a group.
    const UtfString& GetGroupName(std::uint32_t id) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_names.size()); }

private:
    Vector<UtfString> m_names;
};

// "|"-separated group names to a mask. A name outside the matrix is reported with `source` and left
// out, so a bad data file does not end the process.
std::uint32_t ParsePhysicsGroupMask(const PhysicsGroupIds& ids, UtfStringView text, const char* source);
// The names of the set bits from bit 0 up, joined by "|"; bits without a group are left out.
UtfString FormatPhysicsGroupMask(const PhysicsGroupIds& ids, std::uint32_t mask);

} // namespace Vant
