#pragma once

#include <cstdint>
#include <future>

#include "engine/vant/gui/GraphicsSceneListener.h"

namespace boost::executors {
class generic_executor_ref;
}

namespace Vant {

class GuiSceneState;
class GuiSceneStateHost;

// The render thread's GUI buffers as the interpolator drives them: cleared and locked on the
// render thread, filled by one preparation task, unlocked on the render thread once it is done.
class GuiFrameBuffers {
public:
    GuiFrameBuffers() = default;
    GuiFrameBuffers(const GuiFrameBuffers&) = delete;
    GuiFrameBuffers& operator=(const GuiFrameBuffers&) = delete;
    virtual ~GuiFrameBuffers();

    virtual void Clear() = 0;
    virtual void LockBuffers() = 0;
    // Fills the buffers from two frames of the GUI, weighted `factor` towards `current`.
    virtual void Prepare(GuiSceneState& previous, GuiSceneState& current, float factor) = 0;
    virtual void UnlockBuffers() = 0;
};

// Turns the GUI frames that the application states published into the buffers of the frame the
// render thread draws: when the graphics scene says which two frames it interpolates, the buffers
// are locked and filled by a task; when the scene is done, the task is waited for and the buffers
// unlocked. The render thread's own GUI (single-thread host) is drawn over the interpolated one.
class GuiInterpolator final : public GraphicsSceneListener {
public:
    // The buffers and hosts outlive the interpolator. Without an executor the task runs at once
    // on the calling thread.
    GuiInterpolator(GuiFrameBuffers& buffers, GuiSceneStateHost& frameHost, GuiSceneStateHost& singleThreadHost,
                    boost::executors::generic_executor_ref* executor);
    // Waits for a task still running and unlocks the buffers.
    ~GuiInterpolator() override;

    void OnInterpolate(std::uint32_t previous, std::uint32_t current, float factor) override;
    // Without an interpolation started, nothing is locked and nothing happens.
    void OnInterpolated() override;

private:
    void Prepare(std::uint32_t previous, std::uint32_t current, float factor);

    GuiFrameBuffers& m_buffers;
    GuiSceneStateHost& m_frameHost;
    GuiSceneStateHost& m_singleThreadHost;
    boost::executors::generic_executor_ref* m_executor;
    std::future<void> m_pending;
};

} // namespace Vant
