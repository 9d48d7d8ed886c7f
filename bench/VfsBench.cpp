#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/vfs/Vfs.h"
#include "vuz/vant/vfs/VfsNativeArchive.h"
#include "vuz/vant/vfs/VfsRequestBatch.h"

// Reading through the virtual file system (a request to its thread per file) against plain
// open/read/close on the calling thread, over 10,000 small files and one 200 MB file.
namespace {

constexpr int kSmallCount = 10000;
constexpr std::size_t kSmallSize = 700;
constexpr std::size_t kLargeSize = 200u * 1024 * 1024;

struct Fixture {
    std::string m_folder;
    std::vector<std::string> m_names;

    Fixture() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vant_vfs_bench_XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        std::string data(kSmallSize, 'x');
        for (int i = 0; i < kSmallCount; ++i) {
            const std::string dir = m_folder + "/d" + std::to_string(i / 500);
            if (i % 500 == 0)
                mkdir(dir.c_str(), 0755);
            m_names.push_back("d" + std::to_string(i / 500) + "/f" + std::to_string(i) + ".txt");
            Write(m_folder + "/" + m_names.back(), data.data(), data.size());
        }
        std::vector<char> large(16 * 1024 * 1024);
        for (std::size_t i = 0; i < large.size(); ++i)
            large[i] = static_cast<char>(i * 131);
        std::FILE* file = std::fopen((m_folder + "/large.bin").c_str(), "wb");
        for (std::size_t done = 0; done < kLargeSize; done += large.size())
            std::fwrite(large.data(), 1, large.size(), file);
        std::fclose(file);
    }
    ~Fixture() { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    static void Write(const std::string& path, const char* data, std::size_t size) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

Vant::Vfs& GetVfs() {
    static Vant::Vfs* vfs = [] {
        auto* created = new Vant::Vfs();
        created->MountSync("", Vant::SharedPtr<Vant::VfsArchive>(
                                   std::make_shared<Vant::VfsNativeArchive>(GetFixture().m_folder.c_str())));
        return created;
    }();
    return *vfs;
}

std::size_t PlainRead(const std::string& path, std::vector<char>& buffer) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    fstat(fd, &st);
    buffer.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = read(fd, buffer.data() + done, buffer.size() - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    return done;
}

void BM_SmallFiles_Plain(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    std::vector<char> buffer;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& name : fixture.m_names)
            total += PlainRead(fixture.m_folder + "/" + name, buffer);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSmallCount);
}

void BM_SmallFiles_VfsReadSync(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    Vant::Vfs& vfs = GetVfs();
    Vant::MemoryStream stream;
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const std::string& name : fixture.m_names) {
            vfs.ReadSync(name.c_str(), stream);
            total += stream.GetSize();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSmallCount);
}

void BM_SmallFiles_VfsBatch(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    Vant::Vfs& vfs = GetVfs();
    for (auto _ : state) {
        std::int64_t total = 0;
        Vant::VfsRequestBatch batch(vfs);
        for (const std::string& name : fixture.m_names)
            batch.Add(
                name.c_str(), [&total](Vant::MemoryStream& stream) { total += stream.GetSize(); },
                [](const Vant::VfsResult&) {});
        batch.WaitAll();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSmallCount);
}

void BM_LargeFile_Plain(benchmark::State& state) {
    Fixture& fixture = GetFixture();
    std::vector<char> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(fixture.m_folder + "/large.bin", buffer));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kLargeSize));
}

void BM_LargeFile_VfsReadSync(benchmark::State& state) {
    GetFixture();
    Vant::Vfs& vfs = GetVfs();
    for (auto _ : state) {
        Vant::MemoryStream stream;
        vfs.ReadSync("large.bin", stream);
        benchmark::DoNotOptimize(stream.GetSize());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kLargeSize));
}

} // namespace

BENCHMARK(BM_SmallFiles_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFiles_VfsReadSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFiles_VfsBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeFile_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeFile_VfsReadSync)->Unit(benchmark::kMillisecond);
