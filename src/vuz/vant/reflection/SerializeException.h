#pragma once
#include <stdexcept>
namespace Vant {
// Raised by serialization and reflection when data cannot be read or written.
class SerializeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
}  // namespace Vant
