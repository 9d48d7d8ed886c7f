#include "engine/vant/gui/GuiInterpolator.h"

#include <exception>
#include <memory>

#include <boost/thread/executors/generic_executor_ref.hpp>

#include "engine/vant/gui/GuiSceneStateHost.h"

namespace Vant {

GuiFrameBuffers::~GuiFrameBuffers() = default;

GuiInterpolator::GuiInterpolator(GuiFrameBuffers& buffers, GuiSceneStateHost& frameHost,
                                 GuiSceneStateHost& singleThreadHost, boost::executors::generic_executor_ref* executor)
    : m_buffers(buffers), m_frameHost(frameHost), m_singleThreadHost(singleThreadHost), m_executor(executor) {}

GuiInterpolator::~GuiInterpolator() { OnInterpolated(); }

void GuiInterpolator::OnInterpolate(std::uint32_t previous, std::uint32_t current, float factor) {
    // A frame whose end was never announced is finished first: the buffers are never locked twice.
    OnInterpolated();
    m_buffers.Clear();
    m_buffers.LockBuffers();
    auto task = std::make_shared<std::packaged_task<void()>>(
        [this, previous, current, factor] { Prepare(previous, current, factor); });
    m_pending = task->get_future();
    if (m_executor) {
        try {
            m_executor->submit([task] { (*task)(); });
            return;
        } catch (const std::exception&) {
            // A closed scheduler (the process is ending) takes no work: the frame is prepared here.
        }
    }
    (*task)();
}

void GuiInterpolator::OnInterpolated() {
    if (!m_pending.valid())
        return;
    std::future<void> pending = std::move(m_pending);
    pending.wait();
    m_buffers.UnlockBuffers();
    // A failure of the preparation reaches the render thread here.
    pending.get();
}

void GuiInterpolator::Prepare(std::uint32_t previous, std::uint32_t current, float factor) {
    // The read locks keep the state threads from rewriting both frames while they are read.
    GuiSceneState* a = m_frameHost.LockForRead(previous);
    GuiSceneState* b = m_frameHost.LockForRead(current);
    if (a && b)
        m_buffers.Prepare(*a, *b, factor);
    if (b)
        m_frameHost.UnlockRead(b);
    if (a)
        m_frameHost.UnlockRead(a);
    if (GuiSceneState* own = m_singleThreadHost.LockForRead(0)) {
        m_buffers.Prepare(*own, *own, 0.0f);
        m_singleThreadHost.UnlockRead(own);
    }
}

} // namespace Vant
