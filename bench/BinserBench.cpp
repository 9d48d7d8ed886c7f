// The binary archive against the text archive over the same records: about 50 MB of binary
// archive written and read, record after record, as saves do. The streams neither keep what is
// written nor hold what is read: a sink counts the bytes, a repeating source serves one record's
// bytes over and over, so the figure is the archives' own work and memory stays small.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "SinkStream.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/SeekableStream.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/TextSerializer.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace BinserBenchWorld {

struct Stats {
    float health = 0.0f;
    float armour = 0.0f;
    int level = 0;
    bool alive = false;
};

struct Unit {
    int id = 0;
    Vant::UtfString name;
    Stats stats;
    Vant::Vector<int> tags;
};

struct Squad {
    Vant::Vector<Unit> units;
};

} // namespace BinserBenchWorld

namespace {

using BinserBenchWorld::Squad;
using BinserBenchWorld::Stats;
using BinserBenchWorld::Unit;
using Vant::Serializer;

constexpr int kUnitsPerRecord = 1000;
constexpr std::int64_t kTargetBinaryBytes = 50 * 1024 * 1024;

Vant::TypeRegistry& Registry() {
    static Vant::TypeRegistry registry;
    static const bool registered = [] {
        Vant::RegisterStringTypes(registry);
        Vant::Type* stats = registry.GetType<Stats>();
        stats->AddField<float>("health", offsetof(Stats, health));
        stats->AddField<float>("armour", offsetof(Stats, armour));
        stats->AddField<int>("level", offsetof(Stats, level));
        stats->AddField<bool>("alive", offsetof(Stats, alive));
        Vant::Type* unit = registry.GetType<Unit>();
        unit->AddField<int>("id", offsetof(Unit, id));
        unit->AddField<Vant::UtfString>("name", offsetof(Unit, name));
        unit->AddField<Stats>("stats", offsetof(Unit, stats));
        unit->AddField<Vant::Vector<int>>("tags", offsetof(Unit, tags));
        registry.GetType<Squad>()->AddField<Vant::Vector<Unit>>("units", offsetof(Squad, units));
        return true;
    }();
    (void)registered;
    return registry;
}

Squad& SampleSquad() {
    static Squad squad = [] {
        Squad out;
        for (int i = 0; i < kUnitsPerRecord; ++i) {
            Unit unit;
            unit.id = i * 7919;
            unit.name = Vant::UtfString::Format("units/unit_%d", i);
            unit.stats.health = 100.0f + static_cast<float>(i % 400) * 0.25f;
            unit.stats.armour = 0.5f;
            unit.stats.level = i % 30;
            unit.stats.alive = i % 3 != 0;
            for (int t = 0; t < 4; ++t)
                unit.tags.push_back(i * 3 + t);
            out.units.push_back(std::move(unit));
        }
        return out;
    }();
    return squad;
}

// A prefix, then one record's bytes `count` times.
class RepeatStream final : public Vant::SeekableStream {
public:
    RepeatStream(std::vector<std::uint8_t> prefix, std::vector<std::uint8_t> record, std::int64_t count)
        : m_prefix(std::move(prefix)), m_record(std::move(record)),
          m_size(static_cast<std::int64_t>(m_prefix.size()) + static_cast<std::int64_t>(m_record.size()) * count) {}

    std::int64_t Read(void* buffer, std::int64_t size) override {
        auto* out = static_cast<std::uint8_t*>(buffer);
        std::int64_t done = 0;
        const auto prefix = static_cast<std::int64_t>(m_prefix.size());
        const auto record = static_cast<std::int64_t>(m_record.size());
        while (done < size && m_position < m_size) {
            const std::uint8_t* from;
            std::int64_t available;
            if (m_position < prefix) {
                from = m_prefix.data() + m_position;
                available = prefix - m_position;
            } else {
                const std::int64_t at = (m_position - prefix) % record;
                from = m_record.data() + at;
                available = std::min(record - at, m_size - m_position);
            }
            const std::int64_t part = std::min(available, size - done);
            std::memcpy(out + done, from, static_cast<std::size_t>(part));
            done += part;
            m_position += part;
        }
        return done;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, int origin) override {
        const std::int64_t base = origin == 0 ? 0 : origin == 1 ? m_position : m_size;
        m_position = std::clamp<std::int64_t>(base + offset, 0, m_size);
        return m_position;
    }
    std::int64_t Tell() override { return m_position; }
    std::int64_t GetSize() override { return m_size; }

private:
    std::vector<std::uint8_t> m_prefix;
    std::vector<std::uint8_t> m_record;
    std::int64_t m_size;
    std::int64_t m_position = 0;
};

std::vector<std::uint8_t> BytesOf(Vant::MemoryStream& stream, std::int64_t from) {
    return std::vector<std::uint8_t>(stream.GetData() + from, stream.GetData() + stream.GetSize());
}

struct Layout {
    std::vector<std::uint8_t> prefix;
    std::vector<std::uint8_t> record;
};

// The header (binary) and one record's bytes.
Layout BinaryLayout() {
    Vant::MemoryStream header;
    {
        Vant::BinarySerializer writer(header, Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions,
                                      &Registry());
    }
    Vant::MemoryStream stream;
    {
        Vant::BinarySerializer writer(stream, Serializer::kWriting, Vant::BinarySerializer::kDefaultOptions,
                                      &Registry());
        writer.Serialize(*Registry().GetType<Squad>(), &SampleSquad());
    }
    Layout layout;
    layout.prefix = BytesOf(header, 0);
    layout.record = BytesOf(stream, header.GetSize());
    return layout;
}

Layout TextLayout() {
    Vant::MemoryStream stream;
    {
        Vant::TextSerializer writer(stream, Serializer::kWriting, &Registry());
        writer.Serialize(*Registry().GetType<Squad>(), &SampleSquad());
    }
    Layout layout;
    layout.record = BytesOf(stream, 0);
    return layout;
}

std::int64_t RecordCount() {
    static const std::int64_t count = [] {
        const auto record = static_cast<std::int64_t>(BinaryLayout().record.size());
        return std::max<std::int64_t>(1, kTargetBinaryBytes / record);
    }();
    return count;
}

// Both serializers from one form of constructor.
template <class S> struct Make {
    static S* New(Vant::SeekableStream& stream, std::uint32_t direction) {
        if constexpr (std::is_same_v<S, Vant::BinarySerializer>)
            return new S(stream, direction, S::kDefaultOptions, &Registry());
        else
            return new S(stream, direction, &Registry());
    }
};

template <class S> void Write(benchmark::State& state, std::int64_t binaryBytes) {
    const Vant::Type& type = *Registry().GetType<Squad>();
    Squad& squad = SampleSquad();
    const std::int64_t records = RecordCount();
    std::int64_t written = 0;
    for (auto _ : state) {
        BenchSinkStream sink;
        {
            std::unique_ptr<S> writer(Make<S>::New(sink, Serializer::kWriting));
            for (std::int64_t i = 0; i < records; ++i)
                writer->Serialize(type, &squad);
        }
        written = sink.GetSize();
    }
    state.counters["archive_MB"] = static_cast<double>(written) / (1024.0 * 1024.0);
    // The same data for both: the binary form's size.
    state.SetBytesProcessed(state.iterations() * binaryBytes);
}

template <class S> void Read(benchmark::State& state, const Layout& layout, std::int64_t binaryBytes) {
    const Vant::Type& type = *Registry().GetType<Squad>();
    const std::int64_t records = RecordCount();
    for (auto _ : state) {
        RepeatStream stream(layout.prefix, layout.record, records);
        std::unique_ptr<S> reader(Make<S>::New(stream, Serializer::kReading));
        Squad squad;
        std::int64_t read = 0;
        for (std::int64_t i = 0; i < records; ++i)
            read += reader->Serialize(type, &squad) ? 1 : 0;
        if (read != records)
            state.SkipWithError("a record did not read");
    }
    state.SetBytesProcessed(state.iterations() * binaryBytes);
}

using Text = Vant::TextSerializer;
using Binary = Vant::BinarySerializer;

std::int64_t BinaryBytes() {
    static const std::int64_t bytes = [] {
        const Layout layout = BinaryLayout();
        return static_cast<std::int64_t>(layout.prefix.size() + layout.record.size() * RecordCount());
    }();
    return bytes;
}

void BM_BinserWrite(benchmark::State& state) { Write<Binary>(state, BinaryBytes()); }
void BM_TextArchiveWriteSameData(benchmark::State& state) { Write<Text>(state, BinaryBytes()); }

void BM_BinserRead(benchmark::State& state) {
    static const Layout layout = BinaryLayout();
    Read<Binary>(state, layout, BinaryBytes());
}
void BM_TextArchiveReadSameData(benchmark::State& state) {
    static const Layout layout = TextLayout();
    Read<Text>(state, layout, BinaryBytes());
}

BENCHMARK(BM_BinserWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextArchiveWriteSameData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinserRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextArchiveReadSameData)->Unit(benchmark::kMillisecond);

} // namespace
