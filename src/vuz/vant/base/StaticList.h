#pragma once

#include <atomic>

namespace Vant {

class StaticList;

// A node that a static initialiser links into a StaticList. Static initialisation allocates nothing
// (a host may still hand its allocators in afterwards), so the registrations of types, event queues
// and event declarations are objects of static storage linked together. Nodes may be declared const:
// only the link changes.
class StaticListNode {
public:
    StaticListNode() = default;
    StaticListNode(const StaticListNode&) = delete;
    StaticListNode& operator=(const StaticListNode&) = delete;

    const StaticListNode* GetNext() const { return m_next.load(std::memory_order_acquire); }

private:
    friend class StaticList;
    mutable std::atomic<const StaticListNode*> m_next{nullptr};
};

// A list of static nodes in the order they were appended. Constant-initialised, so that a static
// initialiser may append before anything else of the program runs; safe to append while another
// thread walks or takes the list (a library being loaded while the program runs).
class StaticList {
public:
    constexpr StaticList() = default;
    StaticList(const StaticList&) = delete;
    StaticList& operator=(const StaticList&) = delete;

    void Append(const StaticListNode& node) noexcept;
    // The first node, or null. The chain from it stays valid: nodes live as long as the program.
    const StaticListNode* GetFirst() const noexcept;
    // Detaches every node appended so far and returns the first; later appends start a new chain.
    const StaticListNode* TakeAll() noexcept;

private:
    void Lock() const noexcept;
    void Unlock() const noexcept;

    mutable std::atomic_flag m_lock;
    const StaticListNode* m_first = nullptr;
    const StaticListNode* m_last = nullptr;
};

} // namespace Vant
