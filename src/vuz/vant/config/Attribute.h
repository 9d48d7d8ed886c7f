#pragma once

namespace Vant {

// Base of the descriptive objects a configuration variable owns (display names, value lists...),
// found again by their exact class.
class Attribute {
public:
    Attribute() = default;
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
    virtual ~Attribute();
};

} // namespace Vant
