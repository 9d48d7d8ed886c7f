#pragma once

#include <cstdint>

namespace Vant {

class Allocator;

// One published frame of a GUI, exchanged between the thread that builds it and the render thread
// through a state host. It knows the host slot it was made for.
class GuiSceneState {
public:
    GuiSceneState(Allocator* allocator, std::uint32_t slotIndex) : m_allocator(allocator), m_slotIndex(slotIndex) {}
    GuiSceneState(const GuiSceneState&) = delete;
    GuiSceneState& operator=(const GuiSceneState&) = delete;

    std::uint32_t GetSlotIndex() const { return m_slotIndex; }
    Allocator* GetAllocator() const { return m_allocator; }

private:
    Allocator* m_allocator;
    std::uint32_t m_slotIndex;
};

} // namespace Vant
