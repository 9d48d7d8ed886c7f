#pragma once

#include <cstdint>

#include "vuz/vant/base/SeekableStream.h"

// A stream that counts what is written and keeps nothing: writers are measured without the memory.
class BenchSinkStream final : public Vant::SeekableStream {
public:
    std::int64_t Read(void*, std::int64_t) override { return 0; }
    std::int64_t Write(const void*, std::int64_t size) override {
        m_size += size;
        return size;
    }
    std::int64_t Seek(std::int64_t, int) override { return m_size; }
    std::int64_t Tell() override { return m_size; }
    std::int64_t GetSize() override { return m_size; }

private:
    std::int64_t m_size = 0;
};
