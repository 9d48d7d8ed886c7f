#pragma once

#include "engine/vant/entity/team/TeamId.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"

namespace Vant {

class Field;
class Serializer;
class TeamManager;

// "|"-separated team names to a mask; "all" stands for every bit, unknown names add nothing.
TeamMask ParseTeamMaskText(const TeamManager& teams, UtfStringView text);
// "all" for every bit, else the names of the set bits from bit 0 up, joined by "|".
UtfString FormatTeamMaskText(const TeamManager& teams, TeamMask mask);
// Field text form of a team mask, against the process-wide team manager.
bool SerializeTeamMaskField(Serializer& serializer, void* value, const char* name, const Field& field);

} // namespace Vant
