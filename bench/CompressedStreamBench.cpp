#include <benchmark/benchmark.h>

#include <random>
#include <vector>
#include <zstd.h>

#include "vuz/vant/base/CompressedStream.h"
#include "vuz/vant/base/MemoryStream.h"

namespace {

// 16 MiB of mixed content: runs of words, numbers and some noise, like a world snapshot.
const std::vector<std::uint8_t>& Data() {
    static const std::vector<std::uint8_t> data = [] {
        std::vector<std::uint8_t> bytes(16 * 1024 * 1024);
        std::mt19937 random(42);
        const char* words[] = {"entity ", "position ", "health ", "0.5 ", "1024 ", "resource ", "turret "};
        std::size_t i = 0;
        while (i < bytes.size()) {
            if (random() % 8 == 0) {
                bytes[i++] = static_cast<std::uint8_t>(random());
                continue;
            }
            for (const char* p = words[random() % 7]; *p && i < bytes.size(); ++p)
                bytes[i++] = static_cast<std::uint8_t>(*p);
        }
        return bytes;
    }();
    return data;
}

const std::vector<std::uint8_t>& Frame() {
    static const std::vector<std::uint8_t> frame = [] {
        const auto& data = Data();
        std::vector<std::uint8_t> out(ZSTD_compressBound(data.size()));
        out.resize(ZSTD_compress(out.data(), out.size(), data.data(), data.size(), ZSTD_CLEVEL_DEFAULT));
        return out;
    }();
    return frame;
}

void BM_CompressStream(benchmark::State& state) {
    const auto& data = Data();
    for (auto _ : state) {
        Vant::MemoryStream target(static_cast<std::int64_t>(data.size() / 2));
        {
            Vant::CompressedZStdStream stream(&target, Vant::CompressedStreamMode::COMPRESS);
            stream.Write(data.data(), static_cast<std::int64_t>(data.size()));
        }
        benchmark::DoNotOptimize(target.GetData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

void BM_CompressOneShot(benchmark::State& state) {
    const auto& data = Data();
    std::vector<std::uint8_t> out(ZSTD_compressBound(data.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZSTD_compress(out.data(), out.size(), data.data(), data.size(), ZSTD_CLEVEL_DEFAULT));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

void BM_DecompressStream(benchmark::State& state) {
    const auto& frame = Frame();
    std::vector<std::uint8_t> out(Data().size());
    Vant::MemoryStream source(static_cast<std::int64_t>(frame.size()));
    source.Write(frame.data(), static_cast<std::int64_t>(frame.size()));
    for (auto _ : state) {
        source.Seek(0, 0);
        Vant::CompressedZStdStream stream(&source, Vant::CompressedStreamMode::DECOMPRESS);
        benchmark::DoNotOptimize(stream.Read(out.data(), static_cast<std::int64_t>(out.size())));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

void BM_DecompressOneShot(benchmark::State& state) {
    const auto& frame = Frame();
    std::vector<std::uint8_t> out(Data().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

BENCHMARK(BM_CompressStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressOneShot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressOneShot)->Unit(benchmark::kMillisecond);

} // namespace
