#pragma once

#include <cstddef>
#include <cstring>

namespace Vant {

// Non-owning view of UTF-8 text: a pointer and a length in bytes.
class UtfStringView {
public:
    constexpr UtfStringView() noexcept = default;
    constexpr UtfStringView(const char* data, std::size_t size) noexcept : m_data(data), m_size(size) {}
    UtfStringView(const char* text) noexcept : m_data(text), m_size(text ? std::strlen(text) : 0) {}

    constexpr const char* data() const noexcept { return m_data; }
    constexpr std::size_t size() const noexcept { return m_size; }
    constexpr bool empty() const noexcept { return m_size == 0; }
    constexpr const char* begin() const noexcept { return m_data; }
    constexpr const char* end() const noexcept { return m_data + m_size; }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace Vant
