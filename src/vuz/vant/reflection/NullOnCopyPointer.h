#pragma once

namespace Vant {

// A non-owning pointer to transient state that a copy of its owner must not share: a copy is
// null, a move hands the pointer over and leaves the source null, destruction does nothing.
// There is no default: it is only built as a member, from a pointer.
template <class T> class NullOnCopyPointer {
public:
    explicit NullOnCopyPointer(T* pointer) noexcept : m_pointer(pointer) {}
    NullOnCopyPointer(const NullOnCopyPointer&) noexcept {}
    NullOnCopyPointer(NullOnCopyPointer&& other) noexcept : m_pointer(other.m_pointer) { other.m_pointer = nullptr; }
    NullOnCopyPointer& operator=(const NullOnCopyPointer& other) noexcept {
        if (this != &other)
            m_pointer = nullptr;
        return *this;
    }
    NullOnCopyPointer& operator=(NullOnCopyPointer&& other) noexcept {
        if (this != &other) {
            m_pointer = other.m_pointer;
            other.m_pointer = nullptr;
        }
        return *this;
    }
    NullOnCopyPointer& operator=(T* pointer) noexcept {
        m_pointer = pointer;
        return *this;
    }

    T* Get() const noexcept { return m_pointer; }

private:
    T* m_pointer = nullptr;
};

} // namespace Vant
