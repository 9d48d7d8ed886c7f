#include "gameplay/vant/entity/lua/LuaScriptSettings.h"

#include <cstddef>

#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

ConfigVariable<float> g_scriptDayDuration("timeofday_day_duration", kConfigFlagDebug, 12.0f);
ConfigVariable<float> g_scriptImmuneR("damage_highlight_immune_r", kConfigFlagDebug, 0.1f);
ConfigVariable<float> g_scriptImmuneG("damage_highlight_immune_g", kConfigFlagDebug, 0.1f);
ConfigVariable<float> g_scriptImmuneB("damage_highlight_immune_b", kConfigFlagDebug, 0.1f);
ConfigVariable<float> g_scriptImmuneA("damage_highlight_immune_a", kConfigFlagDebug, 0.8f);
ConfigVariable<bool> g_scriptShowLuaNames("r_show_lua_names", kConfigFlagDebug, false);

void RegisterPlayerCameraInfoType(TypeRegistry& registry) {
    Type* type = registry.GetType<PlayerCameraInfo>();
    if (type->FindField("player_camera"))
        return;
    type->AddField<Entity>("player_camera", offsetof(PlayerCameraInfo, player_camera));
    TypeRegistry::RefreshTypeFlags(*type);
}

void RegisterPlayerPawnInfoType(TypeRegistry& registry) {
    Type* type = registry.GetType<PlayerPawnInfo>();
    if (type->FindField("player_pawn"))
        return;
    type->AddField<Entity>("player_pawn", offsetof(PlayerPawnInfo, player_pawn));
    TypeRegistry::RefreshTypeFlags(*type);
}

VANT_QUEUE_TYPE_REGISTRATION(PlayerCameraInfo, &RegisterPlayerCameraInfoType);
VANT_QUEUE_TYPE_REGISTRATION(PlayerPawnInfo, &RegisterPlayerPawnInfoType);

} // namespace

ConfigVariable<float>& GetTimeOfDayDayDurationVariable() { return g_scriptDayDuration; }

ConfigVariable<float>& GetDamageHighlightImmuneVariable(int component) {
    switch (component) {
    case 0:
        return g_scriptImmuneR;
    case 1:
        return g_scriptImmuneG;
    case 2:
        return g_scriptImmuneB;
    default:
        return g_scriptImmuneA;
    }
}

ConfigVariable<bool>& GetShowLuaNamesVariable() { return g_scriptShowLuaNames; }

float TimeOfDayClockRate(float dayDurationMinutes) {
    // A day of 24 hours is 1440 game minutes; a non-positive length stops the clock.
    return dayDurationMinutes > 0.0f ? 1440.0f / dayDurationMinutes : 0.0f;
}

DamageHighlightImmuneColor GetDamageHighlightImmuneColor() {
    return {g_scriptImmuneR.Get(), g_scriptImmuneG.Get(), g_scriptImmuneB.Get(), g_scriptImmuneA.Get()};
}

namespace ScriptNames {
const StringHash kHighlightDamage("highlight/damage");
const StringHash kHighlightDamageSkinned("highlight/damage_skinned");
const StringHash kHighlightDamageVegetation("highlight/damage_vegetation");
const StringHash kHighlightDamageVegetationTree("highlight/damage_vegetation_tree");
const StringHash kFresnelPower("cFresnelPower");
const StringHash kFresnelScale("cFresnelScale");
const StringHash kBlendColor1("cBlendColor1");
const StringHash kBlendColor2("cBlendColor2");
const StringHash kEmissionMultiplier("emission_multiplier");
} // namespace ScriptNames

} // namespace Vant
