#pragma once

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/reflection/Entity.h"

namespace Vant {

template <class T> class ConfigVariable;

// Settings of the script units, reachable by name ("set ...") once first used: built on first use, since
// static initialisation must not allocate.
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

// Material and parameter names, hashed at compile time (static initialisation allocates nothing); their
// texts are recorded under the hashes by RecordScriptNameTexts, which the settings' first use runs.
namespace ScriptNames {
inline constexpr StringHash kHighlightDamage{StringHash::CalcHash(UtfStringView("highlight/damage", 16))};
inline constexpr StringHash kHighlightDamageSkinned{
    StringHash::CalcHash(UtfStringView("highlight/damage_skinned", 24))};
inline constexpr StringHash kHighlightDamageVegetation{
    StringHash::CalcHash(UtfStringView("highlight/damage_vegetation", 27))};
inline constexpr StringHash kHighlightDamageVegetationTree{
    StringHash::CalcHash(UtfStringView("highlight/damage_vegetation_tree", 32))};
inline constexpr StringHash kFresnelPower{StringHash::CalcHash(UtfStringView("cFresnelPower", 13))};
inline constexpr StringHash kFresnelScale{StringHash::CalcHash(UtfStringView("cFresnelScale", 13))};
inline constexpr StringHash kBlendColor1{StringHash::CalcHash(UtfStringView("cBlendColor1", 12))};
inline constexpr StringHash kBlendColor2{StringHash::CalcHash(UtfStringView("cBlendColor2", 12))};
inline constexpr StringHash kEmissionMultiplier{StringHash::CalcHash(UtfStringView("emission_multiplier", 19))};
} // namespace ScriptNames
void RecordScriptNameTexts();

// The camera entity of the player.
struct PlayerCameraInfo {
    Entity player_camera;
};

// The pawn entity of the player, kept as a world component.
struct PlayerPawnInfo {
    Entity player_pawn;
};

} // namespace Vant
