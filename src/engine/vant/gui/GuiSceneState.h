#pragma once

#include <cstdint>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector2.h"

namespace Vant {

class Allocator;

// One published frame of a GUI, exchanged between the thread that builds it and the render thread
// through a state host. It knows the host slot it was made for, the screen size the scene was laid
// out for and the root groups submitted, in draw order.
class GuiSceneState {
public:
    GuiSceneState(Allocator* allocator, std::uint32_t slotIndex) : m_allocator(allocator), m_slotIndex(slotIndex) {}
    GuiSceneState(const GuiSceneState&) = delete;
    GuiSceneState& operator=(const GuiSceneState&) = delete;

    std::uint32_t GetSlotIndex() const { return m_slotIndex; }
    Allocator* GetAllocator() const { return m_allocator; }

    // Starts a new frame; the view stays.
    void Reset() { m_roots.clear(); }
    void SetScreenSize(const Math::Vector2& size) { m_screenSize = size; }
    const Math::Vector2& GetScreenSize() const { return m_screenSize; }
    void AddRoot(StringHash name) { m_roots.push_back(name); }
    const Vector<StringHash>& GetRoots() const { return m_roots; }

private:
    Allocator* m_allocator;
    std::uint32_t m_slotIndex;
    Math::Vector2 m_screenSize{0.0f, 0.0f};
    Vector<StringHash> m_roots;
};

} // namespace Vant
