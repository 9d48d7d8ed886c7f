#include "engine/vant/entity/physics/PhysicsGroupIds.h"

#include "engine/vant/entity/MaskNames.h"
#include <string>

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/Log.h"
#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {

namespace {

std::string InvalidGroupMessage(UtfStringView name) {
    std::string message = "Invalid physics group: ";
    message.append(name.data(), name.size());
    message += " not inside collision matrix!";
    return message;
}

} // namespace

PhysicsGroupIds& PhysicsGroupIds::GetInstance() { return *GetSingletonRegistry()->GetOrCreate<PhysicsGroupIds>(); }

void PhysicsGroupIds::SetGroupNames(const Vector<UtfString>& names) { m_names = names; }

Optional<std::uint32_t> PhysicsGroupIds::FindGroupId(UtfStringView name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (UtfStringView(m_names[i]) == name)
            return static_cast<std::uint32_t>(i);
    return {};
}

std::uint32_t PhysicsGroupIds::GetGroupId(UtfStringView name) const {
    const Optional<std::uint32_t> id = FindGroupId(name);
    if (!id)
        Abort(InvalidGroupMessage(name).c_str(), "engine/vant/entity/physics/PhysicsGroupIds:29");
    return *id;
}

const UtfString& PhysicsGroupIds::GetGroupName(std::uint32_t id) const {
    static const UtfString empty;
    return id < m_names.size() ? m_names[id] : empty;
}

std::uint32_t ParsePhysicsGroupMask(const PhysicsGroupIds& ids, UtfStringView text, const char* source) {
    std::uint32_t mask = 0;
    ForEachMaskName(text, [&](UtfStringView name) {
        if (const Optional<std::uint32_t> id = ids.FindGroupId(name))
            mask |= std::uint32_t{1} << (*id % 32);
        else
            Log(("ERROR: " + InvalidGroupMessage(name)).c_str(), source);
    });
    return mask;
}

UtfString FormatPhysicsGroupMask(const PhysicsGroupIds& ids, std::uint32_t mask) {
    UtfString text;
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if (!(mask & (std::uint32_t{1} << bit)))
            continue;
        const UtfString& name = ids.GetGroupName(bit);
        if (name.empty())
            continue;
        if (!text.empty())
            text += "|";
        text += name;
    }
    return text;
}

} // namespace Vant
