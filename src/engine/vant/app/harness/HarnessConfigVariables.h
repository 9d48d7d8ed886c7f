#pragma once

#include "vuz/vant/base/UtfString.h"

namespace Vant {

template <class T> class ConfigVariable;

// "headless_harness" (text, debug flag, default "boot"): the first application state of the harness
// that the library runs until the game's application exists: "boot", "console", "resources" or
// "benchmark". Made on first
// use; the harness makes it before the configuration is read.
ConfigVariable<UtfString>& GetHeadlessHarnessVariable();

// The benchmark's settings, until the game's application owns them (debug flag): "benchmark_name"
// (default "bench_noname"), "benchmark_length" and "benchmark_delay" in seconds (defaults 10 and 0).
// Made together on first use.
ConfigVariable<UtfString>& GetBenchmarkNameVariable();
ConfigVariable<float>& GetBenchmarkLengthVariable();
ConfigVariable<float>& GetBenchmarkDelayVariable();

} // namespace Vant
