#include "gameplay/vant/entity/lua/LuaScriptSettings.h"

#include <cstddef>

#include "vuz/vant/config/ConfigVariable.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"

namespace Vant {
namespace {

struct ScriptSettingVariables {
    ScriptSettingVariables() { RecordScriptNameTexts(); }
    ConfigVariable<float> dayDuration{"timeofday_day_duration", kConfigFlagDebug, 12.0f};
    ConfigVariable<float> immuneR{"damage_highlight_immune_r", kConfigFlagDebug, 0.1f};
    ConfigVariable<float> immuneG{"damage_highlight_immune_g", kConfigFlagDebug, 0.1f};
    ConfigVariable<float> immuneB{"damage_highlight_immune_b", kConfigFlagDebug, 0.1f};
    ConfigVariable<float> immuneA{"damage_highlight_immune_a", kConfigFlagDebug, 0.8f};
    ConfigVariable<bool> showLuaNames{"r_show_lua_names", kConfigFlagDebug, false};
};

ScriptSettingVariables& ScriptSettings() {
    static ScriptSettingVariables variables;
    return variables;
}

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

ConfigVariable<float>& GetTimeOfDayDayDurationVariable() { return ScriptSettings().dayDuration; }

ConfigVariable<float>& GetDamageHighlightImmuneVariable(int component) {
    switch (component) {
    case 0:
        return ScriptSettings().immuneR;
    case 1:
        return ScriptSettings().immuneG;
    case 2:
        return ScriptSettings().immuneB;
    default:
        return ScriptSettings().immuneA;
    }
}

ConfigVariable<bool>& GetShowLuaNamesVariable() { return ScriptSettings().showLuaNames; }

float TimeOfDayClockRate(float dayDurationMinutes) {
    // A day of 24 hours is 1440 game minutes; a non-positive length stops the clock.
    return dayDurationMinutes > 0.0f ? 1440.0f / dayDurationMinutes : 0.0f;
}

DamageHighlightImmuneColor GetDamageHighlightImmuneColor() {
    return {ScriptSettings().immuneR.Get(), ScriptSettings().immuneG.Get(), ScriptSettings().immuneB.Get(),
            ScriptSettings().immuneA.Get()};
}

void RecordScriptNameTexts() {
    for (const char* text : {"highlight/damage", "highlight/damage_skinned", "highlight/damage_vegetation",
                             "highlight/damage_vegetation_tree", "cFresnelPower", "cFresnelScale", "cBlendColor1",
                             "cBlendColor2", "emission_multiplier"})
        StringHash::Register(UtfStringView(text));
}

} // namespace Vant
