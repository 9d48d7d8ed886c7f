#include "marrowlance/entity/hud/Dialog.h"

namespace Marrowlance {

Dialog::Dialog() = default;
Dialog::Dialog(const Dialog& other) = default;
Dialog::Dialog(Dialog&& other) = default;
Dialog& Dialog::operator=(const Dialog& other) = default;
Dialog::~Dialog() = default;

} // namespace Marrowlance
