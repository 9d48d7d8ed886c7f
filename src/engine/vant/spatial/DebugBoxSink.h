#pragma once

#include <cstdint>

namespace Vant {

struct Color;
namespace Math {
struct Quaternion;
struct Vector3;
} // namespace Math

// Where debug boxes go: the debug renderer's box primitive (position, orientation, full size, solid
// and line colours, key; key 0 is none).
class DebugBoxSink {
public:
    virtual ~DebugBoxSink() = default;
    virtual void AddBox(const Math::Vector3& position, const Math::Quaternion& orientation, const Math::Vector3& size,
                        const Color& solid, const Color& line, std::uint32_t key) = 0;
};

} // namespace Vant
