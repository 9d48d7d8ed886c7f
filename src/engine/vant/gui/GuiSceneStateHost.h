#pragma once

#include <atomic>
#include <cstdint>

#include "vuz/vant/base/SharedPtr.h"

namespace Vant {

class Allocator;
class GuiSceneState;

// Hands GUI scene states to their writer (a state thread) and their reader (the render thread).
// The caller names the slot; a host never chooses one and never waits.
class GuiSceneStateHost {
public:
    GuiSceneStateHost() = default;
    GuiSceneStateHost(const GuiSceneStateHost&) = delete;
    GuiSceneStateHost& operator=(const GuiSceneStateHost&) = delete;
    virtual ~GuiSceneStateHost();

    virtual GuiSceneState* LockForWrite(std::uint32_t slot) = 0;
    // Returns the state's slot.
    virtual std::uint32_t UnlockWrite(GuiSceneState* state) = 0;
    virtual GuiSceneState* LockForRead(std::uint32_t slot) = 0;
    virtual std::uint32_t UnlockRead(GuiSceneState* state) = 0;
};

// One scene state per frame slot of a graphics scene, for the application states. A lock that
// conflicts with one held is a programming error and ends the process: writers and readers of one
// slot never overlap, several readers may.
class GuiStateHostMultithreaded : public GuiSceneStateHost {
public:
    static constexpr std::uint32_t kSlotCount = 3;

    // The scene states come from `allocator`, which outlives the host.
    explicit GuiStateHostMultithreaded(Allocator* allocator);
    ~GuiStateHostMultithreaded() override;

    // A slot past the last one ends the process like a conflicting lock.
    GuiSceneState* LockForWrite(std::uint32_t slot) override;
    std::uint32_t UnlockWrite(GuiSceneState* state) override;
    GuiSceneState* LockForRead(std::uint32_t slot) override;
    std::uint32_t UnlockRead(GuiSceneState* state) override;

    std::int32_t GetReaderCount(std::uint32_t slot) const;
    std::int32_t GetWriterCount(std::uint32_t slot) const;

private:
    SharedPtr<GuiSceneState> m_states[kSlotCount];
    std::atomic<std::int32_t> m_readers[kSlotCount];
    std::atomic<std::int32_t> m_writers[kSlotCount];
    Allocator* m_allocator;
};

// One scene state for every slot, used on the render thread only: nothing to lock.
class GuiStateHostSinglethread : public GuiSceneStateHost {
public:
    explicit GuiStateHostSinglethread(Allocator* allocator);
    ~GuiStateHostSinglethread() override;

    GuiSceneState* LockForWrite(std::uint32_t slot) override;
    std::uint32_t UnlockWrite(GuiSceneState* state) override;
    GuiSceneState* LockForRead(std::uint32_t slot) override;
    std::uint32_t UnlockRead(GuiSceneState* state) override;

private:
    SharedPtr<GuiSceneState> m_state;
};

} // namespace Vant
