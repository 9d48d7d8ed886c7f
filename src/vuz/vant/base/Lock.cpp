#include "vuz/vant/base/Lock.h"

namespace Vant {

// Auto-reset event: one Signal lets one Wait through, and a Signal with nobody waiting is kept
// for the next Wait, so a release between a waiter's check and its sleep is never lost.
class Lock::WaitEvent {
public:
    void Wait() noexcept {
        while (m_signalled.exchange(0, std::memory_order_acquire) == 0)
            m_signalled.wait(0, std::memory_order_relaxed);
    }
    void Signal() noexcept {
        m_signalled.store(1, std::memory_order_release);
        m_signalled.notify_one();
    }

private:
    std::atomic<std::uint32_t> m_signalled{0};
};

Lock::~Lock() { delete m_event.load(std::memory_order_acquire); }

Lock::WaitEvent* Lock::GetEvent() {
    WaitEvent* event = m_event.load(std::memory_order_acquire);
    if (event)
        return event;
    WaitEvent* created = new WaitEvent();
    if (m_event.compare_exchange_strong(event, created, std::memory_order_acq_rel, std::memory_order_acquire))
        return created;
    delete created; // another waiter made it first
    return event;
}

void Lock::AcquireContended() {
    // A short spin catches the common case of a lock held for a few instructions.
    for (int spin = 0; spin < 64; ++spin) {
        std::uint32_t expected = kUnlocked;
        if (m_state.load(std::memory_order_relaxed) == kUnlocked &&
            m_state.compare_exchange_weak(expected, kLocked, std::memory_order_acquire, std::memory_order_relaxed))
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    WaitEvent* event = GetEvent();
    // Once a thread has waited the word says so, so that the holder's release wakes the next one.
    while (m_state.exchange(kLockedWithWaiters, std::memory_order_acquire) != kUnlocked)
        event->Wait();
}

void Lock::WakeOne() noexcept {
    // The state only reads "with waiters" after a waiter has made the event.
    m_event.load(std::memory_order_acquire)->Signal();
}

} // namespace Vant
