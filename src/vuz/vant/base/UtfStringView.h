#pragma once

#include <cstddef>
#include <cstring>
#include <exception>

namespace Vant {

// Non-owning view of UTF-8 text: a pointer and a length in bytes.
// A length of all ones, or a null pointer with a non-zero length, marks an invalid view; every
// consumer calls CheckValid() first, which ends the process on one.
class UtfStringView {
public:
    static constexpr std::size_t npos = ~std::size_t(0);

    constexpr UtfStringView() noexcept = default;
    constexpr UtfStringView(const char* data, std::size_t size) noexcept : m_data(data), m_size(size) {}
    UtfStringView(const char* text) noexcept : m_data(text), m_size(text ? std::strlen(text) : 0) {}

    constexpr const char* data() const noexcept { return m_data; }
    constexpr std::size_t size() const noexcept { return m_size; }
    constexpr bool empty() const noexcept { return m_size == 0; }
    constexpr const char* begin() const noexcept { return m_data; }
    constexpr const char* end() const noexcept { return m_data + m_size; }

    constexpr bool IsValid() const noexcept { return m_size != npos && (m_data != nullptr || m_size == 0); }
    void CheckValid() const noexcept {
        if (!IsValid())
            std::terminate();
    }

    // Byte-wise equality.
    friend bool operator==(UtfStringView a, UtfStringView b) noexcept {
        a.CheckValid();
        b.CheckValid();
        return a.m_size == b.m_size && (a.m_size == 0 || std::memcmp(a.m_data, b.m_data, a.m_size) == 0);
    }
    friend bool operator!=(UtfStringView a, UtfStringView b) noexcept { return !(a == b); }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace Vant
