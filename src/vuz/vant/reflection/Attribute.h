#pragma once

namespace Vant {

// Data for tools (editors, settings screens) attached to a reflected field. Attached attributes
// live as long as the process; copies of a field share them.
class Attribute {
public:
    Attribute() = default;
    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
    virtual ~Attribute();
};

} // namespace Vant
