#pragma once

#include <cstdint>
#include <functional>

#include "vuz/vant/base/UniquePtr.h"
#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

class DebugScreenText;

// The engine allocators' statistics on the debug screen, switched by the console commands
// "show_allocator_stats" (all allocators) and "show_allocator_details" (the buckets of one). The
// figures are gathered at most every 250 ms; the texts are rebuilt each drawn frame. The commands
// run on the console's thread, the printouts on the render thread.
class AllocatorStatsDisplay {
public:
    // Lines the commands print on the console.
    using ConsolePrint = std::function<void(const char*)>;

    static constexpr std::int64_t kRefreshPeriod = 250'000'000; // nanoseconds

    AllocatorStatsDisplay();
    ~AllocatorStatsDisplay();
    AllocatorStatsDisplay(const AllocatorStatsDisplay&) = delete;
    AllocatorStatsDisplay& operator=(const AllocatorStatsDisplay&) = delete;

    // The process's display.
    static AllocatorStatsDisplay& GetProcess();

    // The console tokens start with the command's name. "show_allocator_stats 0|1" switches the
    // statistics; "show_allocator_details <name>" names the allocator whose buckets show (an empty
    // name hides them). Anything else prints the command's usage.
    void RunStatsCommand(const Vector<UtfString>& tokens, const ConsolePrint& print);
    void RunDetailsCommand(const Vector<UtfString>& tokens, const ConsolePrint& print);

    bool IsStatsOn() const;
    UtfString GetDetailAllocator() const;

    // The texts at monotonic time `now` (nanoseconds), from figures at most 250 ms old.
    UtfString BuildStatsText(std::int64_t now);
    UtfString BuildDetailsText(std::int64_t now);
    // Render thread, each drawn frame: queues the switched-on texts on the debug screen.
    void Show(DebugScreenText& screen, std::int64_t now);

private:
    struct Impl;
    UniquePtr<Impl> m_impl;
};

} // namespace Vant
