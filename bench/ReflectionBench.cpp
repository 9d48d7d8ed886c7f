#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistry.h"

namespace {

// Names of a few hundred types and of fields, made once.
std::vector<std::string> MakeNames(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i * 7919 % 100003));
    return names;
}

struct Owner {
    int value;
};

int NoOpConstruct = 0;
void Construct(void*) { ++NoOpConstruct; }
void MakeShared(void*, void*) {}
void Destroy(void*) {}

// A registry holding `count` records besides the primitives.
struct RegistryFixture {
    explicit RegistryFixture(int count) : names(MakeNames("TypeName", count)) {
        for (const std::string& name : names) {
            Vant::Type built(&registry, name.c_str(), Vant::MakeTypeHash(name.c_str()), 8, &Construct, &MakeShared,
                             &Destroy);
            Vant::Type* filed = registry.GetOrRegister(built);
            baseline.emplace(name, filed);
            hashes.push_back(filed->GetHash());
        }
    }
    Vant::TypeRegistry registry;
    std::vector<std::string> names;
    std::vector<Vant::TypeHash> hashes;
    std::unordered_map<std::string, Vant::Type*> baseline;
};

// The registry is keyed by a hash the caller already has (a constant at call sites).
void BM_TypeLookupByHash(benchmark::State& state) {
    RegistryFixture fixture(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.registry.FindType(fixture.hashes[i]));
        i = i + 1 == fixture.hashes.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_TypeLookupByHash)->Arg(64)->Arg(2048);

// Peer: a map from name text to record.
void BM_TypeLookupByNameStdMap(benchmark::State& state) {
    RegistryFixture fixture(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.baseline.find(fixture.names[i])->second);
        i = i + 1 == fixture.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_TypeLookupByNameStdMap)->Arg(64)->Arg(2048);

struct FieldFixture {
    explicit FieldFixture(int count) : names(MakeNames("field_", count)) {
        owner = registry.GetType<Owner>();
        Vant::Type* type = registry.GetType<int>();
        for (const std::string& name : names) {
            const Vant::Field& field = owner->AddField(name.c_str(), type, 0);
            baseline.emplace(name, &field);
        }
        // Addresses settle once every field is in.
        baseline.clear();
        for (const std::string& name : names)
            baseline.emplace(name, owner->FindField(name.c_str()));
    }
    Vant::TypeRegistry registry;
    Vant::Type* owner;
    std::vector<std::string> names;
    std::unordered_map<std::string, const Vant::Field*> baseline;
};

// One hash pass over the name and a bisection of the sorted table.
void BM_FieldLookupByName(benchmark::State& state) {
    FieldFixture fixture(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.owner->FindField(fixture.names[i].c_str()));
        i = i + 1 == fixture.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_FieldLookupByName)->Arg(4)->Arg(16)->Arg(64);

void BM_FieldLookupByNameStdMap(benchmark::State& state) {
    FieldFixture fixture(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.baseline.find(fixture.names[i])->second);
        i = i + 1 == fixture.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_FieldLookupByNameStdMap)->Arg(4)->Arg(16)->Arg(64);

} // namespace
