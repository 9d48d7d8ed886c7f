#include "engine/vant/app/framework/SignIn.h"

namespace Vant {

SignIn::~SignIn() = default;

const UtfString& SignIn::GetEmptyUserId() {
    static const UtfString empty;
    return empty;
}

} // namespace Vant
