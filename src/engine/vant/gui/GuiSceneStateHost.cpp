#include "engine/vant/gui/GuiSceneStateHost.h"

#include "engine/vant/gui/GuiSceneState.h"
#include "vuz/vant/base/Errors.h"

namespace Vant {

namespace {

constexpr const char* kGuiSceneStateHostLocation = "engine/vant/gui/GuiSceneStateHostImp";

} // namespace

GuiSceneStateHost::~GuiSceneStateHost() = default;

GuiStateHostMultithreaded::GuiStateHostMultithreaded(Allocator* allocator) : m_allocator(allocator) {
    for (std::uint32_t i = 0; i < kSlotCount; ++i) {
        m_states[i] = MakeShared<GuiSceneState>(allocator, allocator, i);
        m_readers[i].store(0);
        m_writers[i].store(0);
    }
}

GuiStateHostMultithreaded::~GuiStateHostMultithreaded() = default;

GuiSceneState* GuiStateHostMultithreaded::LockForWrite(std::uint32_t slot) {
    if (slot >= kSlotCount)
        Abort("ERROR: No such GUI state slot", kGuiSceneStateHostLocation);
    if (m_readers[slot].load() != 0)
        Abort("ERROR: Locked for read", kGuiSceneStateHostLocation);
    if (m_writers[slot].load() != 0)
        Abort("ERROR: Already locked for write", kGuiSceneStateHostLocation);
    m_writers[slot].fetch_add(1);
    return m_states[slot].get();
}

std::uint32_t GuiStateHostMultithreaded::UnlockWrite(GuiSceneState* state) {
    if (!state)
        return 0;
    const std::uint32_t slot = state->GetSlotIndex();
    m_writers[slot].fetch_sub(1);
    return slot;
}

GuiSceneState* GuiStateHostMultithreaded::LockForRead(std::uint32_t slot) {
    if (slot >= kSlotCount)
        Abort("ERROR: No such GUI state slot", kGuiSceneStateHostLocation);
    if (m_writers[slot].load() != 0)
        Abort("ERROR: Locked for write", kGuiSceneStateHostLocation);
    m_readers[slot].fetch_add(1);
    return m_states[slot].get();
}

std::uint32_t GuiStateHostMultithreaded::UnlockRead(GuiSceneState* state) {
    if (!state)
        return 0;
    const std::uint32_t slot = state->GetSlotIndex();
    m_readers[slot].fetch_sub(1);
    return slot;
}

std::int32_t GuiStateHostMultithreaded::GetReaderCount(std::uint32_t slot) const {
    return slot < kSlotCount ? m_readers[slot].load() : 0;
}

std::int32_t GuiStateHostMultithreaded::GetWriterCount(std::uint32_t slot) const {
    return slot < kSlotCount ? m_writers[slot].load() : 0;
}

GuiStateHostSinglethread::GuiStateHostSinglethread(Allocator* allocator)
    : m_state(MakeShared<GuiSceneState>(allocator, allocator, 0u)) {}

GuiStateHostSinglethread::~GuiStateHostSinglethread() = default;

GuiSceneState* GuiStateHostSinglethread::LockForWrite(std::uint32_t) { return m_state.get(); }

std::uint32_t GuiStateHostSinglethread::UnlockWrite(GuiSceneState*) { return 0; }

GuiSceneState* GuiStateHostSinglethread::LockForRead(std::uint32_t) { return m_state.get(); }

std::uint32_t GuiStateHostSinglethread::UnlockRead(GuiSceneState*) { return 0; }

} // namespace Vant
