#include "vuz/vant/base/StaticList.h"

#include <thread>

namespace Vant {

void StaticList::Lock() const noexcept {
    while (m_lock.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void StaticList::Unlock() const noexcept { m_lock.clear(std::memory_order_release); }

void StaticList::Append(const StaticListNode& node) noexcept {
    Lock();
    node.m_next.store(nullptr, std::memory_order_relaxed);
    if (m_last)
        m_last->m_next.store(&node, std::memory_order_release);
    else
        m_first = &node;
    m_last = &node;
    Unlock();
}

const StaticListNode* StaticList::GetFirst() const noexcept {
    Lock();
    const StaticListNode* first = m_first;
    Unlock();
    return first;
}

const StaticListNode* StaticList::TakeAll() noexcept {
    Lock();
    const StaticListNode* first = m_first;
    m_first = nullptr;
    m_last = nullptr;
    Unlock();
    return first;
}

} // namespace Vant
