#pragma once

namespace Vant {

// Empty base of what a platform keeps about a signed-in user. Shared pointers to it are made for the
// concrete type, so their deleter destroys that type.
class UserPlatformData {};

} // namespace Vant
