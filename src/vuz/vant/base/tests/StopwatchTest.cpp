#include <gtest/gtest.h>

#include "vuz/vant/base/Stopwatch.h"

namespace {

void SpinFor(std::int64_t nanoseconds) {
    const std::int64_t until = Vant::Stopwatch::Now() + nanoseconds;
    while (Vant::Stopwatch::Now() < until) {
    }
}

TEST(Stopwatch, ElapsedReadsOnlyTheStoredStamps) {
    Vant::Stopwatch watch;
    watch.Start();
    SpinFor(1500000);
    watch.Stop();
    const float first = watch.GetElapsedSeconds();
    EXPECT_GE(first, 0.0015f);
    SpinFor(1000000);
    EXPECT_EQ(watch.GetElapsedSeconds(), first) << "no clock read without Stop";

    // A second Stop measures from the same start.
    watch.Stop();
    EXPECT_GE(watch.GetElapsedSeconds(), first + 0.0009f);
}

TEST(Stopwatch, LapRestartsAndSecondsSinceStartDoesNot) {
    Vant::Stopwatch watch;
    watch.Start();
    const std::int64_t start = watch.GetStart();
    SpinFor(1000000);
    EXPECT_GE(watch.GetSecondsSinceStart(), 0.001f);
    EXPECT_EQ(watch.GetStart(), start);
    EXPECT_GE(watch.GetElapsed(), 0.001f);

    const float lap = watch.Lap();
    EXPECT_GE(lap, 0.001f);
    EXPECT_GT(watch.GetStart(), start);
}

} // namespace
