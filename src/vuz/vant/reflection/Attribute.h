#pragma once

namespace Vant {

// Data for tools (editors, settings screens) attached to a reflected field. Attached attributes
// live as long as the process; copies of a field share them.
class Attribute {
public:
    virtual ~Attribute();
};

} // namespace Vant
