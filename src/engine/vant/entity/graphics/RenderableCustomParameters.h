#pragma once

#include <cstdint>

#include "vuz/vant/compat/Vector.h"

namespace Vant {

// The shader constants of one renderable: every parameter's words back to back, and entries ordered
// by key (kind in bits 32 to 39, parameter id below) so lookups bisect.
class RenderableCustomParameters {
public:
    // The kind of parameters that belong to the whole renderable.
    static constexpr std::uint64_t kWholeRenderable = 0xFF;

    struct Entry {
        std::uint64_t key = 0;
        std::int32_t first = 0;
        std::uint64_t count = 0;
    };

    static constexpr std::uint64_t MakeKey(std::uint64_t kind, std::uint32_t id) { return ((kind & 0xFFu) << 32) | id; }

    RenderableCustomParameters();
    RenderableCustomParameters(const RenderableCustomParameters& other);
    RenderableCustomParameters(RenderableCustomParameters&& other) noexcept;
    RenderableCustomParameters& operator=(const RenderableCustomParameters& other);
    RenderableCustomParameters& operator=(RenderableCustomParameters&& other) noexcept;
    ~RenderableCustomParameters();

    // A new parameter takes `count` 32-bit words; one that exists keeps the word count of its first
    // write and takes only that many of `words`.
    void Set(std::uint64_t key, const void* words, std::uint64_t count);
    // The words after it move down. False when there was no such parameter.
    bool Remove(std::uint64_t key);
    // Null when absent; `count` receives the word count.
    const std::uint32_t* Find(std::uint64_t key, std::uint64_t* count) const;

    const Vector<std::uint32_t>& GetValues() const { return m_values; }
    const Vector<Entry>& GetEntries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    // The first entry whose key is not below `key`.
    std::size_t LowerBound(std::uint64_t key) const;

    Vector<std::uint32_t> m_values;
    Vector<Entry> m_entries;
};

} // namespace Vant
