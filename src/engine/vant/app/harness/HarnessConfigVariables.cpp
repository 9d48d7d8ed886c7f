#include "engine/vant/app/harness/HarnessConfigVariables.h"

#include "vuz/vant/config/ConfigVariable.h"

namespace Vant {

ConfigVariable<UtfString>& GetHeadlessHarnessVariable() {
    static ConfigVariable<UtfString> variable("headless_harness", kConfigFlagDebug, UtfString("boot"));
    return variable;
}

namespace {

struct BenchmarkHarnessVariables {
    ConfigVariable<UtfString> name{"benchmark_name", kConfigFlagDebug, UtfString("bench_noname")};
    ConfigVariable<float> length{"benchmark_length", kConfigFlagDebug, 10.0f};
    ConfigVariable<float> delay{"benchmark_delay", kConfigFlagDebug, 0.0f};
};

BenchmarkHarnessVariables& GetBenchmarkHarnessVariables() {
    static BenchmarkHarnessVariables variables;
    return variables;
}

} // namespace

ConfigVariable<UtfString>& GetBenchmarkNameVariable() { return GetBenchmarkHarnessVariables().name; }

ConfigVariable<float>& GetBenchmarkLengthVariable() { return GetBenchmarkHarnessVariables().length; }

ConfigVariable<float>& GetBenchmarkDelayVariable() { return GetBenchmarkHarnessVariables().delay; }

} // namespace Vant
