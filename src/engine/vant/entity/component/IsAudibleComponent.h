#pragma once

namespace Vant {

// Tags an entity with a sound while the listener can hear it.
struct IsAudibleComponent {};

} // namespace Vant
