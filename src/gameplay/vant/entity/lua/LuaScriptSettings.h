#pragma once

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

template <class T> class ConfigVariable;

// Settings of the script units, built when the library starts and reachable by name ("set ...").
ConfigVariable<float>& GetTimeOfDayDayDurationVariable(); // "timeofday_day_duration", real minutes per game day
ConfigVariable<float>& GetDamageHighlightImmuneVariable(int component); // 0 r, 1 g, 2 b, 3 a
ConfigVariable<bool>& GetShowLuaNamesVariable();                        // "r_show_lua_names"

// Game milliseconds per real millisecond for a day lasting that many real minutes: the clock stands
// still for a duration of 0 or less.
float TimeOfDayClockRate(float dayDurationMinutes);

// The immune colour of the damage highlight, from the four variables.
struct DamageHighlightImmuneColor {
    float r, g, b, a;
};
DamageHighlightImmuneColor GetDamageHighlightImmuneColor();

// Material and parameter names, hashed once with their texts recorded.
namespace ScriptNames {
extern const StringHash kHighlightDamage;
extern const StringHash kHighlightDamageSkinned;
extern const StringHash kHighlightDamageVegetation;
extern const StringHash kHighlightDamageVegetationTree;
extern const StringHash kFresnelPower;
extern const StringHash kFresnelScale;
extern const StringHash kBlendColor1;
extern const StringHash kBlendColor2;
extern const StringHash kEmissionMultiplier;
} // namespace ScriptNames

// The camera entity of the player.
struct PlayerCameraInfo {
    Entity player_camera;
};

// The pawn entity of the player, kept as a world component.
struct PlayerPawnInfo {
    Entity player_pawn;
};

} // namespace Vant
