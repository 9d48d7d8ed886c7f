#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vuz/vant/reflection/TypeBuilder.h"
#include "vuz/vant/reflection/TypeRegistrar.h"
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

namespace {

// Start-up: 2,000 registration functions queued in static-initialiser order (not hash order),
// then one pass that builds each record and adds two fields.
constexpr int kRegistrations = 2000;

const std::vector<std::string>& SyntheticNames() {
    static const std::vector<std::string> names = MakeNames("Synthetic", kRegistrations);
    return names;
}

template <int N> void RegisterSynthetic(Vant::TypeRegistry& registry) {
    const std::string& name = SyntheticNames()[N];
    Vant::Type built(&registry, name.c_str(), Vant::MakeTypeHash(name.c_str()), 8, &Construct, &MakeShared, &Destroy);
    Vant::Type* type = registry.GetOrRegister(built);
    type->AddField("value", registry.GetType<int>(), 0);
    type->AddField("scale", registry.GetType<float>(), 4);
}

template <int... N> constexpr auto MakeFunctions(std::integer_sequence<int, N...>) {
    return std::array<Vant::RegisterTypeFn, sizeof...(N)>{&RegisterSynthetic<N>...};
}
const auto kFunctions = MakeFunctions(std::make_integer_sequence<int, kRegistrations>());

void BM_StartupRegistration(benchmark::State& state) {
    const std::vector<std::string>& names = SyntheticNames();
    for (auto _ : state) {
        Vant::TypeRegistrar registrar;
        Vant::TypeRegistry registry;
        for (int i = 0; i < kRegistrations; ++i)
            registrar.Add(Vant::MakeTypeHash(names[i].c_str()), kFunctions[i]);
        registrar.RunAll(registry);
        benchmark::DoNotOptimize(registry.GetTypeCount());
    }
    state.SetItemsProcessed(state.iterations() * kRegistrations);
}
BENCHMARK(BM_StartupRegistration)->Unit(benchmark::kMicrosecond);

// Peer: a std::map of std::function keyed by hash, and records in a std::unordered_map by name.
struct PeerRecord {
    std::string name;
    std::unordered_map<std::string, std::pair<std::string, int>> fields;
};
using PeerRegistry = std::unordered_map<std::string, std::unique_ptr<PeerRecord>>;

void BM_StartupRegistrationStdPeer(benchmark::State& state) {
    const std::vector<std::string>& names = SyntheticNames();
    for (auto _ : state) {
        std::map<std::uint32_t, std::function<void(PeerRegistry&)>> queue;
        PeerRegistry registry;
        for (int i = 0; i < kRegistrations; ++i) {
            const std::string* name = &names[i];
            queue.emplace(Vant::ToUint(Vant::MakeTypeHash(name->c_str())), [name](PeerRegistry& r) {
                auto& record = r[*name];
                if (!record)
                    record = std::make_unique<PeerRecord>(PeerRecord{*name, {}});
                record->fields.emplace("value", std::make_pair("int", 0));
                record->fields.emplace("scale", std::make_pair("float", 4));
            });
        }
        for (auto& entry : queue)
            entry.second(registry);
        benchmark::DoNotOptimize(registry.size());
    }
    state.SetItemsProcessed(state.iterations() * kRegistrations);
}
BENCHMARK(BM_StartupRegistrationStdPeer)->Unit(benchmark::kMicrosecond);

} // namespace
