#include "engine/vant/script/lua/State.h"

#include "vuz/vant/base/StringHash.h"

namespace Vant {

State::State(UtfStringView name) : m_id(StringHash(name).GetHash()), m_name(name) {}

State::~State() = default;

} // namespace Vant
