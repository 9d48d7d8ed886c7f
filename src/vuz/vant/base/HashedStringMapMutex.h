#pragma once

#include <shared_mutex>

namespace Vant {

// Reader-writer lock of the hash text table: registering takes it exclusively, lookups share it.
class HashedStringMapMutex {
public:
    static HashedStringMapMutex* GetInstance();

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    void lock_shared() { m_mutex.lock_shared(); }
    void unlock_shared() { m_mutex.unlock_shared(); }

private:
    std::shared_mutex m_mutex;
};

} // namespace Vant
