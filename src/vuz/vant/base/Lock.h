#pragma once

#include <atomic>
#include <cstdint>

namespace Vant {

// The engine mutex: a 32-bit lock word, and a wait event made only when a thread first has to wait.
// Not recursive. Meets Lockable, so std::lock_guard and std::unique_lock work with it.
class Lock {
public:
    Lock() noexcept = default;
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    void Acquire() {
        std::uint32_t expected = kUnlocked;
        if (!m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire, std::memory_order_relaxed))
            AcquireContended();
    }
    bool TryAcquire() noexcept {
        std::uint32_t expected = kUnlocked;
        return m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void Release() noexcept {
        if (m_state.exchange(kUnlocked, std::memory_order_release) == kLockedWithWaiters)
            WakeOne();
    }

    void lock() { Acquire(); }
    bool try_lock() noexcept { return TryAcquire(); }
    void unlock() noexcept { Release(); }

    bool HasWaitEvent() const noexcept { return m_event.load(std::memory_order_acquire) != nullptr; }

private:
    class WaitEvent;

    static constexpr std::uint32_t kUnlocked = 0;
    static constexpr std::uint32_t kLocked = 1;
    static constexpr std::uint32_t kLockedWithWaiters = 2;

    void AcquireContended();
    void WakeOne() noexcept;
    WaitEvent* GetEvent();

    std::atomic<std::uint32_t> m_state{kUnlocked};
    std::atomic<WaitEvent*> m_event{nullptr};
};

} // namespace Vant
