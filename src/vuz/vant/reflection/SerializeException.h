#pragma once

#include <stdexcept>

namespace Vant {

// The one failure that serialization throws: an archive that cannot be read or written as asked.
class SerializeException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace Vant
