// The engine string against std::string. Character positions are code points, so the position
// operations walk from the start (O(position)); std::string takes byte positions.
#include <benchmark/benchmark.h>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <string>
#include <vector>

#include "vuz/vant/base/StringUtils.h"
#include "vuz/vant/base/Utf8.h"
#include "vuz/vant/base/UtfString.h"

namespace {

// 16-byte pieces: plain ASCII, and e-acute/euro-sign text of the same byte length.
const char* const kAsciiPiece = "abcdefghijklmnop";
const char* const kMultiPiece = "\xC3\xA9\xE2\x82\xAC\xC3\xA9\xE2\x82\xAC\xC3\xA9\xE2\x82\xAC"
                                "x"; // 10 characters in 16 bytes

const char* Piece(int multi) { return multi ? kMultiPiece : kAsciiPiece; }

template <class S> S Text1K(int multi) {
    S text;
    for (int i = 0; i < 63; ++i)
        text += Piece(multi);
    text += "needle__________";
    return text;
}

template <class S> void Append(benchmark::State& state) {
    const char* piece = Piece(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        S s;
        for (int i = 0; i < 64; ++i)
            s += piece;
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * 64 * 16);
}
BENCHMARK_TEMPLATE(Append, std::string)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(Append, Vant::UtfString)->Arg(0)->Arg(1);

// The same with the buffer reserved up front: the cost of the appends without the allocations.
template <class S> void AppendReserved(benchmark::State& state) {
    const char* piece = Piece(static_cast<int>(state.range(0)));
    S s;
    s.reserve(64 * 16);
    for (auto _ : state) {
        s.clear();
        for (int i = 0; i < 64; ++i)
            s += piece;
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * 64 * 16);
}
BENCHMARK_TEMPLATE(AppendReserved, std::string)->Arg(0);
BENCHMARK_TEMPLATE(AppendReserved, Vant::UtfString)->Arg(0);

template <class S> void CopyShort(benchmark::State& state) {
    const S source("fifteen bytes!!");
    for (auto _ : state) {
        S copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK_TEMPLATE(CopyShort, std::string);
BENCHMARK_TEMPLATE(CopyShort, Vant::UtfString);

template <class S> void Copy64(benchmark::State& state) {
    const S source(std::string(64, 'x').c_str());
    for (auto _ : state) {
        S copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK_TEMPLATE(Copy64, std::string);
BENCHMARK_TEMPLATE(Copy64, Vant::UtfString);

// Search of a needle at the end of 1 KiB; the engine string also turns the byte offset into a
// character position.
template <class S> void Find(benchmark::State& state) {
    const S text = Text1K<S>(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find("needle"));
}
BENCHMARK_TEMPLATE(Find, std::string)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(Find, Vant::UtfString)->Arg(0)->Arg(1);

// The same search held to one vector width (2 AVX-512, 1 AVX2, 0 none), so that a machine with
// AVX-512 also measures the path that machines without it take.
void FindUtfAtWidth(benchmark::State& state) {
    const Vant::UtfString text = Text1K<Vant::UtfString>(static_cast<int>(state.range(0)));
    const int previous = Vant::Utf8::LimitVectorWidth(static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find("needle"));
    Vant::Utf8::LimitVectorWidth(previous);
}
BENCHMARK(FindUtfAtWidth)->ArgNames({"multi", "width"})->ArgsProduct({{0, 1}, {2, 1, 0}});

// 16 characters from the middle of 1 KiB (std::string: 16 bytes from the middle byte).
void SubstrStd(benchmark::State& state) {
    const std::string text = Text1K<std::string>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string part = text.substr(512, 16);
        benchmark::DoNotOptimize(part.data());
    }
}
BENCHMARK(SubstrStd)->Arg(0)->Arg(1);

void SubstrUtf(benchmark::State& state) {
    const Vant::UtfString text = Text1K<Vant::UtfString>(static_cast<int>(state.range(0)));
    const std::size_t middle = text.GetCharacterCount() / 2;
    for (auto _ : state) {
        Vant::UtfString part = text.substr(middle, 16);
        benchmark::DoNotOptimize(part.data());
    }
}
BENCHMARK(SubstrUtf)->Arg(0)->Arg(1);

// A 1 KiB line of 8-byte words.
std::string WordLine() {
    std::string line;
    for (int i = 0; i < 128; ++i)
        line += "word_42 ";
    return line;
}

void SplitBoost(benchmark::State& state) {
    const std::string line = WordLine();
    for (auto _ : state) {
        std::vector<std::string> out;
        boost::split(out, line, boost::is_any_of(" "));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(SplitBoost);

void SplitUtf(benchmark::State& state) {
    const Vant::UtfString line(WordLine().c_str());
    for (auto _ : state) {
        std::vector<Vant::UtfString> out;
        Vant::StringUtils::Split(out, line, " ", false);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(SplitUtf);

void SplitToViewsUtf(benchmark::State& state) {
    const Vant::UtfString line(WordLine().c_str());
    for (auto _ : state) {
        std::vector<Vant::UtfStringView> out;
        Vant::StringUtils::SplitToViews(out, line, " ", false);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(SplitToViewsUtf);

} // namespace
