#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/data/KvpParser.h"

namespace VantTest {

// Records what the parser builds as "[key|value]" entries and "{" "}" blocks.
class RecordingBuilder final : public Vant::KvpParser::Builder {
public:
    void AddEntry(Vant::UtfString&& key, Vant::UtfString&& value) override {
        text += "[";
        text.append(key.data(), key.size());
        text += "|";
        text.append(value.data(), value.size());
        text += "]";
    }
    void OpenBlock() override {
        text += "{";
        ++opened;
    }
    void CloseBlock() override {
        text += "}";
        ++closed;
    }

    std::string text;
    int opened = 0;
    int closed = 0;
};

inline Vant::MemoryStream MakeStream(const std::string& text) {
    Vant::MemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    stream.Seek(0, 0);
    return stream;
}

// A stream over a text that hands out at most a few bytes per read, so buffered readers cross
// their refill boundaries everywhere.
class TrickleStream final : public Vant::SeekableStream {
public:
    TrickleStream(std::string text, std::int64_t step) : m_text(std::move(text)), m_step(step) {}

    std::int64_t Read(void* buffer, std::int64_t size) override {
        std::int64_t count = std::min({size, m_step, static_cast<std::int64_t>(m_text.size()) - m_position});
        if (count <= 0)
            return 0;
        std::memcpy(buffer, m_text.data() + m_position, static_cast<std::size_t>(count));
        m_position += count;
        return count;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, int origin) override {
        std::int64_t base = origin == 1 ? m_position : origin == 2 ? GetSize() : 0;
        m_position = std::clamp<std::int64_t>(base + offset, 0, GetSize());
        return m_position;
    }
    std::int64_t Tell() override { return m_position; }
    std::int64_t GetSize() override { return static_cast<std::int64_t>(m_text.size()); }

private:
    std::string m_text;
    std::int64_t m_step;
    std::int64_t m_position = 0;
};

} // namespace VantTest
