#include "engine/vant/entity/team/TeamMaskText.h"

#include "engine/vant/entity/MaskNames.h"
#include "engine/vant/entity/team/TeamManager.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

namespace {
constexpr std::uint32_t kAllTeams = 0xFFFFFFFFu;
} // namespace

TeamMask ParseTeamMaskText(const TeamManager& teams, UtfStringView text) {
    std::uint32_t mask = 0;
    ForEachMaskName(text, [&](UtfStringView name) {
        if (name == "all")
            mask = kAllTeams;
        else
            mask |= static_cast<std::uint32_t>(teams.GetTeamId(name).ToMask());
    });
    return static_cast<TeamMask>(mask);
}

UtfString FormatTeamMaskText(const TeamManager& teams, TeamMask mask) {
    if (static_cast<std::uint32_t>(mask) == kAllTeams)
        return UtfString("all");
    UtfString text;
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if (!(static_cast<std::uint32_t>(mask) & (1u << bit)))
            continue;
        const UtfString* name = teams.GetTeamName(TeamId(bit));
        if (!name)
            continue;
        if (!text.empty())
            text += "|";
        text += *name;
    }
    return text;
}

bool SerializeTeamMaskField(Serializer& serializer, void* value, const char* name, const Field&) {
    auto* mask = static_cast<TeamMask*>(value);
    if (serializer.IsBinary()) {
        auto bits = static_cast<std::uint32_t>(*mask);
        if (!serializer.Serialize<std::uint32_t>(name, bits))
            return false;
        *mask = static_cast<TeamMask>(bits);
        return true;
    }
    const TeamManager& teams = TeamManager::GetDefault();
    UtfString text = FormatTeamMaskText(teams, *mask);
    if (!serializer.Serialize<UtfString>(name, text))
        return false;
    if (serializer.IsReading())
        *mask = ParseTeamMaskText(teams, text);
    return true;
}

} // namespace Vant
