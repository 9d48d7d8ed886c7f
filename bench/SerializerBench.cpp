#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/base/ParseFloat.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"
#include "vuz/vant/data/PTreeReaderKvp.h"
#include "vuz/vant/data/PTreeWriterKvp.h"
#include "vuz/vant/reflection/ContainerNames.h"
#include "vuz/vant/reflection/StringTypes.h"
#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/serialization/TextSerializer.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace BenchWorld {

struct Stats {
    float health = 0.0f;
    float armour = 0.0f;
    int level = 0;
};

struct Unit {
    int id = 0;
    Vant::UtfString name;
    Stats stats;
    Vant::Vector<int> tags;
};

struct Army {
    Vant::Vector<Unit> units;
};

} // namespace BenchWorld

namespace {

using BenchWorld::Army;
using BenchWorld::Stats;
using BenchWorld::Unit;
using Vant::MemoryStream;
using Vant::PTree;
using Vant::UtfString;
using Reader = Vant::PTreeReaderKvp<PTree>;

constexpr int kUnits = 20000;

Vant::TypeRegistry& Registry() {
    static Vant::TypeRegistry registry;
    static const bool registered = [] {
        Vant::RegisterStringTypes(registry);
        Vant::Type* stats = registry.GetType<Stats>();
        stats->AddField<float>("health", offsetof(Stats, health));
        stats->AddField<float>("armour", offsetof(Stats, armour));
        stats->AddField<int>("level", offsetof(Stats, level));
        Vant::Type* unit = registry.GetType<Unit>();
        unit->AddField<int>("id", offsetof(Unit, id));
        unit->AddField<UtfString>("name", offsetof(Unit, name));
        unit->AddField<Stats>("stats", offsetof(Unit, stats));
        unit->AddField<Vant::Vector<int>>("tags", offsetof(Unit, tags));
        registry.GetType<Army>()->AddField<Vant::Vector<Unit>>("units", offsetof(Army, units));
        return true;
    }();
    (void)registered;
    return registry;
}

const Army& SampleArmy() {
    static const Army army = [] {
        Army out;
        out.units.reserve(kUnits);
        for (int i = 0; i < kUnits; ++i) {
            Unit unit;
            unit.id = i;
            unit.name = UtfString::Format("units/unit_%d", i);
            unit.stats.health = 100.0f + static_cast<float>(i % 400) * 0.25f;
            unit.stats.armour = 0.5f;
            unit.stats.level = i % 30;
            for (int t = 0; t < 3; ++t)
                unit.tags.push_back(i * 3 + t);
            out.units.push_back(std::move(unit));
        }
        return out;
    }();
    return army;
}

// Through the reflected records: the serializer writes the army and reads it back.
void BM_TextArchiveWriteRead(benchmark::State& state) {
    Vant::TypeRegistry& registry = Registry();
    const Vant::Type& type = *registry.GetType<Army>();
    Army source;
    source.units = SampleArmy().units;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        MemoryStream stream;
        {
            Vant::TextSerializer writer(stream, Vant::Serializer::kWriting, &registry);
            writer.Serialize(type, &source);
        }
        bytes = stream.GetSize();
        stream.Seek(0, 0);
        Army target;
        Vant::TextSerializer reader(stream, Vant::Serializer::kReading, &registry);
        benchmark::DoNotOptimize(reader.Serialize(type, &target));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_TextArchiveWriteRead)->Unit(benchmark::kMillisecond);

int ParseInt(const UtfString& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The peer: the same text built and read by hand through the key/value tree, its writer and reader.
void BM_HandWrittenKvpWriteRead(benchmark::State& state) {
    const Army& source = SampleArmy();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        MemoryStream stream;
        {
            PTree root;
            PTree& army = root.AddChild("Army", PTree());
            PTree& units = army.AddChild("units", PTree());
            for (const Unit& unit : source.units) {
                PTree& node = units.AddChild("Unit", PTree());
                node.SetInt("id", unit.id);
                node.SetValue("name", unit.name);
                PTree& stats = node.AddChild("stats", PTree());
                stats.SetFloat("health", unit.stats.health);
                stats.SetFloat("armour", unit.stats.armour);
                stats.SetInt("level", unit.stats.level);
                PTree& tags = node.AddChild("tags", PTree());
                for (int tag : unit.tags)
                    tags.AddChild("int", Vant::ToString(tag));
            }
            Vant::PTreeWriterKvp::Write(root, stream);
        }
        bytes = stream.GetSize();
        stream.Seek(0, 0);
        PTree root;
        Reader(Reader::kComments).Read(stream, root);
        Army target;
        const PTree* units = root.FindChild("Army/units");
        if (units) {
            target.units.reserve(units->GetChildCount());
            for (const PTree::Entry& entry : *units) {
                Unit unit;
                const PTree& node = entry.second;
                unit.id = ParseInt(node.GetValueOr("id", UtfString()));
                unit.name = node.GetString("name", "");
                const PTree& stats = node.GetChild("stats");
                unit.stats.health = Vant::ParseFloat(stats.GetValueOr("health", UtfString()));
                unit.stats.armour = Vant::ParseFloat(stats.GetValueOr("armour", UtfString()));
                unit.stats.level = ParseInt(stats.GetValueOr("level", UtfString()));
                for (const PTree::Entry& tag : node.GetChild("tags"))
                    unit.tags.push_back(ParseInt(tag.second.GetValue()));
                target.units.push_back(std::move(unit));
            }
        }
        benchmark::DoNotOptimize(target.units.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_HandWrittenKvpWriteRead)->Unit(benchmark::kMillisecond);

} // namespace
