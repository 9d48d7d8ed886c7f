#pragma once

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Marrowlance {

// An attack on the current target, named by the database entry that tells whether it runs.
struct AttackTargetComponent {
    AttackTargetComponent();
    AttackTargetComponent(const AttackTargetComponent& other);
    AttackTargetComponent(AttackTargetComponent&& other);
    AttackTargetComponent& operator=(const AttackTargetComponent& other);
    ~AttackTargetComponent();

    Vant::UtfString tag;
    Vant::UtfString attack_name;
    Vant::Vector<Vant::UtfString> attack_name_vec;
    // A copy of GetIsAttackingEntry().
    Vant::UtfString db_attack_entry;
    bool is_attacking = false;
    bool is_loop = true;
    bool is_finished = false;
};

} // namespace Marrowlance
