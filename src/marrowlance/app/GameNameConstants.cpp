#include "marrowlance/app/GameNameConstants.h"

#include "vuz/vant/base/StringHash.h"

namespace Marrowlance::GameNames {

std::string_view TwitchSettingValue(std::string_view value, std::string_view placeholder) {
    return value == placeholder ? std::string_view() : value;
}

// Made on first use: the text is recorded with the hash, which needs the engine's allocator.
#define MARROWLANCE_GAME_NAME(function, text)                                                                          \
    const Vant::StringHash& function() {                                                                               \
        static const Vant::StringHash hash(text);                                                                      \
        return hash;                                                                                                   \
    }

MARROWLANCE_GAME_NAME(AttackStarted, "attack_started")
MARROWLANCE_GAME_NAME(AttackEnded, "attack_ended")
MARROWLANCE_GAME_NAME(StateAggressive, "state_aggressive")
MARROWLANCE_GAME_NAME(StateNotAggressive, "state_not_aggressive")
MARROWLANCE_GAME_NAME(StateWander, "state_wander")
MARROWLANCE_GAME_NAME(StateStunned, "state_stunned")
MARROWLANCE_GAME_NAME(StateDead, "state_dead")
MARROWLANCE_GAME_NAME(BurningAmount, "cBurningAmount")
MARROWLANCE_GAME_NAME(DissolveAmount, "cDissolveAmount")
MARROWLANCE_GAME_NAME(HealthAmount, "cHealthAmount")

#undef MARROWLANCE_GAME_NAME

} // namespace Marrowlance::GameNames
