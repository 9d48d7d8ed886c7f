// The entity store comparison: components, populations, workloads and the correctness sums that
// both harnesses share. Everything a workload computes per entity is defined here once, so that the
// two programs do the same float operations (built with -ffp-contract=off).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace EcsPeer {

struct Position {
    float x, y, z;
};
struct Velocity {
    float x, y, z;
};
struct Orientation {
    float w, x, y, z;
};
struct Health {
    std::int32_t hp, max;
};
struct Tag0 {
    std::uint32_t v;
};
struct Tag1 {
    std::uint32_t v;
};
struct Tag2 {
    std::uint32_t v;
};
struct Tag3 {
    std::uint32_t v;
};
struct Blob {
    float f[16];
};

constexpr float kDt = 1.0f / 30.0f;

// P1 {Position, Velocity}; P2 P1 + Tag_k for each set bit k of i % 16; P3 P1 + Health where
// i % 100 == 0; P4 {Position, Velocity, Orientation, Health, Blob}; P5 P2 + Orientation for even i +
// Health where i % 10 == 0.
enum class Population { P1 = 1, P2, P3, P4, P5 };

struct EntityPlan {
    bool orientation = false;
    bool health = false;
    bool blob = false;
    unsigned tags = 0; // bit k: Tag_k
};

inline EntityPlan PlanOf(Population p, std::uint32_t i) {
    EntityPlan plan;
    switch (p) {
    case Population::P1:
        break;
    case Population::P2:
        plan.tags = i % 16;
        break;
    case Population::P3:
        plan.health = i % 100 == 0;
        break;
    case Population::P4:
        plan.orientation = plan.health = plan.blob = true;
        break;
    case Population::P5:
        plan.tags = i % 16;
        plan.orientation = i % 2 == 0;
        plan.health = i % 10 == 0;
        break;
    }
    return plan;
}

inline Position InitialPosition(std::uint32_t i) { return Position{0.001f * static_cast<float>(i), 0.0f, 0.0f}; }
inline Velocity InitialVelocity() { return Velocity{1.0f, 0.5f, 0.25f}; }
inline Orientation InitialOrientation() { return Orientation{0.9238795f, 0.0f, 0.3826834f, 0.0f}; }
inline Health InitialHealth() { return Health{100, 100}; }

// S2.
inline void Integrate(Position& p, const Velocity& v) {
    p.x += v.x * kDt;
    p.y += v.y * kDt;
    p.z += v.z * kDt;
}

// S3: the velocity rotated by the orientation (t = 2 q x v; v' = v + w t + q x t).
inline void IntegrateRotated(Position& p, const Velocity& v, const Orientation& q) {
    const float tx = 2.0f * (q.y * v.z - q.z * v.y);
    const float ty = 2.0f * (q.z * v.x - q.x * v.z);
    const float tz = 2.0f * (q.x * v.y - q.y * v.x);
    const float rx = v.x + q.w * tx + (q.y * tz - q.z * ty);
    const float ry = v.y + q.w * ty + (q.z * tx - q.x * tz);
    const float rz = v.z + q.w * tz + (q.x * ty - q.y * tx);
    p.x += rx * kDt;
    p.y += ry * kDt;
    p.z += rz * kDt;
}

// S4.
inline void Heal(Position& p, const Health& h) { p.y += 0.001f * static_cast<float>(h.hp); }

// S6: the random indices, from a xorshift32 seeded with 0x9E3779B9.
inline std::vector<std::uint32_t> RandomIndices(std::uint32_t n, std::uint32_t m) {
    std::vector<std::uint32_t> out(m);
    std::uint32_t state = 0x9E3779B9u;
    for (std::uint32_t k = 0; k < m; ++k) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        out[k] = state % n;
    }
    return out;
}

// The correctness gate: the sums over entities in index order.
struct Sums {
    double position = 0; // sum of (double)(x + y + z)
    long long hp = 0;
    void Add(const Position& p) { position += static_cast<double>(p.x + p.y + p.z); }
};

inline void PrintSums(const char* workload, const Sums& sums) {
    std::printf("%s position=%.17g hp=%lld\n", workload, sums.position, sums.hp);
}

// Peak resident memory of the process so far, in KiB (VmHWM).
inline long PeakResidentKiB() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::atol(line + 6);
    std::fclose(status);
    return kib;
}

// The sizes of the runs: N in {10^4, 10^5, 10^6}.
constexpr std::int64_t kSizes[] = {10000, 100000, 1000000};

// A permutation of 0..n-1 from the same generator (S8's second destruction order).
inline std::vector<std::uint32_t> ShuffledIndices(std::uint32_t n) {
    std::vector<std::uint32_t> out(n);
    for (std::uint32_t i = 0; i < n; ++i)
        out[i] = i;
    std::uint32_t state = 0x9E3779B9u;
    for (std::uint32_t i = n; i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(out[i - 1], out[state % i]);
    }
    return out;
}

// The workloads. A side is a class with a constructor taking the workload and a variant number
// (0: the base form) and these members:
//   static const char* VariantName(Workload w, int variant): the suffix of a variant, null past the
//     last one (variant 0 gives "");
//   void Populate(Population p, std::uint32_t n): entities i = 0..n-1, in index order;
//   double SumX(); void Integrate(); void IntegrateRotated(); void Heal();
//   double RandomRead(const std::vector<std::uint32_t>& indices);
//   void AddHealthEven(); void RemoveHealthEven();
//   void CreateAndDestroy(std::uint32_t n, const std::vector<std::uint32_t>* order) (null: creation
//     order);
//   Sums Collect(): sums over the populated entities in index order.
enum class Workload { S1, S2, S3, S4, S5, S6, S7, S8 };

struct WorkloadCase {
    Workload workload;
    Population population;
    const char* name;
};

inline const std::vector<WorkloadCase>& WorkloadCases() {
    static const std::vector<WorkloadCase> cases = {
        {Workload::S1, Population::P1, "S1_P1"}, {Workload::S1, Population::P2, "S1_P2"},
        {Workload::S2, Population::P1, "S2_P1"}, {Workload::S2, Population::P2, "S2_P2"},
        {Workload::S2, Population::P4, "S2_P4"}, {Workload::S3, Population::P4, "S3_P4"},
        {Workload::S4, Population::P3, "S4_P3"}, {Workload::S5, Population::P5, "S5_P5"},
        {Workload::S6, Population::P1, "S6_P1"}, {Workload::S7, Population::P1, "S7_P1"},
        {Workload::S8, Population::P1, "S8"},
    };
    return cases;
}

template <class Side> void Frame(Side& side) {
    side.Integrate();
    side.IntegrateRotated();
    side.Heal();
    benchmark::DoNotOptimize(side.SumX());
}

// One pass of a workload; returns the entities it matched.
template <class Side>
std::int64_t RunPass(Side& side, const WorkloadCase& c, std::uint32_t n, const std::vector<std::uint32_t>& indices,
                     const std::vector<std::uint32_t>& shuffled, int variant) {
    switch (c.workload) {
    case Workload::S1:
        benchmark::DoNotOptimize(side.SumX());
        return n;
    case Workload::S2:
        side.Integrate();
        return n;
    case Workload::S3:
        side.IntegrateRotated();
        return n;
    case Workload::S4:
        side.Heal();
        return n / 100;
    case Workload::S5:
        Frame(side);
        return n;
    case Workload::S6:
        benchmark::DoNotOptimize(side.RandomRead(indices));
        return static_cast<std::int64_t>(indices.size());
    case Workload::S7:
        side.AddHealthEven();
        side.RemoveHealthEven();
        return n;
    case Workload::S8:
        side.CreateAndDestroy(n, (variant & 1) ? &shuffled : nullptr);
        return n;
    }
    return 0;
}

template <class Side> void RunBenchmark(benchmark::State& state, WorkloadCase c, int variant) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    const std::vector<std::uint32_t> indices = RandomIndices(n, n / 10);
    const std::vector<std::uint32_t> shuffled =
        c.workload == Workload::S8 ? ShuffledIndices(n) : std::vector<std::uint32_t>();
    Side side(c.workload, variant);
    if (c.workload != Workload::S8)
        side.Populate(c.population, n);
    // One pass first, untimed: the steady state, not the first growth of each side's tables.
    RunPass(side, c, n, indices, shuffled, variant);
    std::int64_t matched = 0;
    for (auto _ : state)
        matched += RunPass(side, c, n, indices, shuffled, variant);
    state.SetItemsProcessed(matched);
}

template <class Side> void RegisterBenchmarks() {
    for (const WorkloadCase& c : WorkloadCases())
        for (int variant = 0;; ++variant) {
            const char* suffix = Side::VariantName(c.workload, variant);
            if (!suffix)
                break;
            auto* b =
                benchmark::RegisterBenchmark((std::string(c.name) + suffix).c_str(),
                                             [c, variant](benchmark::State& s) { RunBenchmark<Side>(s, c, variant); });
            for (std::int64_t size : kSizes)
                b->Arg(size);
            b->Unit(benchmark::kMicrosecond);
        }
}

// --check: three passes of every workload over 10^4 entities, then the sums in index order.
template <class Side> void PrintChecks() {
    const std::uint32_t n = 10000;
    const std::vector<std::uint32_t> indices = RandomIndices(n, n / 10);
    const std::vector<std::uint32_t> shuffled = ShuffledIndices(n);
    for (const WorkloadCase& c : WorkloadCases())
        for (int variant = 0;; ++variant) {
            const char* suffix = Side::VariantName(c.workload, variant);
            if (!suffix)
                break;
            Side side(c.workload, variant);
            side.Populate(c.population, n);
            Sums sums;
            for (int pass = 0; pass < 3; ++pass) {
                if (c.workload == Workload::S1) {
                    sums.position += side.SumX();
                } else if (c.workload == Workload::S6) {
                    sums.position += side.RandomRead(indices);
                } else if (c.workload == Workload::S7) {
                    side.AddHealthEven();
                    sums.hp += side.Collect().hp;
                    side.RemoveHealthEven();
                } else if (c.workload != Workload::S8) {
                    RunPass(side, c, n, indices, shuffled, variant);
                }
            }
            if (c.workload == Workload::S8) {
                side.CreateAndDestroy(n, (variant & 1) ? &shuffled : nullptr);
                side.CreateAndDestroy(n, (variant & 1) ? &shuffled : nullptr);
            }
            const Sums after = side.Collect();
            if (c.workload != Workload::S1 && c.workload != Workload::S6)
                sums.position = after.position;
            sums.hp += after.hp;
            PrintSums((std::string(c.name) + suffix).c_str(), sums);
        }
}

// The harness's main: --check prints the sums, --memory P N the peak resident memory after
// populating P with N entities; anything else runs the benchmarks.
template <class Side> int HarnessMain(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        PrintChecks<Side>();
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--memory") == 0) {
        const long before = PeakResidentKiB();
        Side side(Workload::S1, 0);
        side.Populate(static_cast<Population>(std::atoi(argv[2])), static_cast<std::uint32_t>(std::atol(argv[3])));
        std::printf("P%s N=%s peak=%ld KiB (before populating %ld KiB)\n", argv[2], argv[3], PeakResidentKiB(), before);
        return 0;
    }
    RegisterBenchmarks<Side>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace EcsPeer
