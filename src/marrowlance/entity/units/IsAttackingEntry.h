#pragma once

namespace Vant {
class UtfString;
} // namespace Vant

namespace Marrowlance {

// "is_attacking": the database entry through which an entity's attack tells whether it runs. One
// string for the whole process, made on first use.
const Vant::UtfString& GetIsAttackingEntry();

} // namespace Marrowlance
