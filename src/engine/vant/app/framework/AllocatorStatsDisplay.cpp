#include "engine/vant/app/framework/AllocatorStatsDisplay.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/vant/debug/DebugScreenText.h"
#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/AllocatorStats.h"
#include "vuz/vant/base/SingletonFactory.h"

namespace Vant {
namespace {

constexpr const char* kAllocatorStatsUsage = "show_allocator_stats [ 0|1 ]";
constexpr const char* kAllocatorDetailsUsage = "show_allocator_details [ allocator_name ]";
constexpr float kAllocatorTextColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Whether a refresh stamped at `last` is due at `now`; the first use always is.
bool IsAllocatorRefreshDue(bool refreshed, std::int64_t last, std::int64_t now) {
    return !refreshed || now - last > AllocatorStatsDisplay::kRefreshPeriod;
}

} // namespace

struct AllocatorStatsDisplay::Impl {
    Impl() : records(StlAllocatorProxy<AllocatorStats>(GetAllocatorCore())) {}

    std::atomic<bool> statsOn{false};
    mutable std::mutex nameLock;
    UtfString detailAllocator;

    // Render thread only.
    AllocatorStatsList records;
    std::int64_t recordsTime = 0;
    bool recordsRefreshed = false;
    AllocatorStats details;
    std::int64_t detailsTime = 0;
    bool detailsRefreshed = false;
};

AllocatorStatsDisplay::AllocatorStatsDisplay() : m_impl(MakeUnique<Impl>(GetAllocatorCore())) {}

AllocatorStatsDisplay::~AllocatorStatsDisplay() = default;

AllocatorStatsDisplay& AllocatorStatsDisplay::GetProcess() {
    return *GetSingletonRegistry()->GetOrCreate<AllocatorStatsDisplay>();
}

void AllocatorStatsDisplay::RunStatsCommand(const Vector<UtfString>& tokens, const ConsolePrint& print) {
    if (tokens.size() == 2) {
        const char* text = tokens[1].c_str();
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end != text && (value == 0 || value == 1)) {
            m_impl->statsOn.store(value == 1);
            return;
        }
    }
    if (print)
        print(kAllocatorStatsUsage);
}

void AllocatorStatsDisplay::RunDetailsCommand(const Vector<UtfString>& tokens, const ConsolePrint& print) {
    if (tokens.size() == 2) {
        std::lock_guard<std::mutex> guard(m_impl->nameLock);
        m_impl->detailAllocator = tokens[1];
        return;
    }
    if (print)
        print(kAllocatorDetailsUsage);
}

bool AllocatorStatsDisplay::IsStatsOn() const { return m_impl->statsOn.load(); }

UtfString AllocatorStatsDisplay::GetDetailAllocator() const {
    std::lock_guard<std::mutex> guard(m_impl->nameLock);
    return m_impl->detailAllocator;
}

UtfString AllocatorStatsDisplay::BuildStatsText(std::int64_t now) {
    if (IsAllocatorRefreshDue(m_impl->recordsRefreshed, m_impl->recordsTime, now)) {
        m_impl->records.clear();
        CollectAllocatorStats(m_impl->records);
        m_impl->recordsTime = now;
        m_impl->recordsRefreshed = true;
    }
    UtfString text;
    for (const AllocatorStats& record : m_impl->records) {
        // An allocator that holds nothing from the system wastes nothing.
        const double wastage = record.m_bytesAllocated > 0
                                   ? static_cast<double>(record.m_bytesAllocated - record.m_bytesUsed) * 100.0 /
                                         static_cast<double>(record.m_bytesAllocated)
                                   : 0.0;
        text += UtfString::Format("%25s bytes_used %7lldkB, alloc_count %6d, bytes_allocated %7lldkB, "
                                  "system_alloc_count %6d, wastage %.2f%%\n",
                                  record.m_name ? record.m_name : "", static_cast<long long>(record.m_bytesUsed / 1024),
                                  record.m_allocCount, static_cast<long long>(record.m_bytesAllocated / 1024),
                                  record.m_systemAllocCount, wastage);
    }
    return text;
}

UtfString AllocatorStatsDisplay::BuildDetailsText(std::int64_t now) {
    if (IsAllocatorRefreshDue(m_impl->detailsRefreshed, m_impl->detailsTime, now)) {
        m_impl->details = AllocatorStats();
        const UtfString name = GetDetailAllocator();
        CollectAllocatorStatsByName(std::string_view(name.c_str(), name.size()), m_impl->details);
        m_impl->detailsTime = now;
        m_impl->detailsRefreshed = true;
    }
    UtfString text;
    for (const AllocatorStats::Bucket& bucket : m_impl->details.m_buckets) {
        if (bucket.m_allocCount != 0)
            text += UtfString::Format("bucket_size %6d, alloc_count %6d\n", static_cast<int>(bucket.m_bucketSize),
                                      static_cast<int>(bucket.m_allocCount));
    }
    return text;
}

void AllocatorStatsDisplay::Show(DebugScreenText& screen, std::int64_t now) {
    if (IsStatsOn()) {
        const UtfString text = BuildStatsText(now);
        screen.AddText({0.0f, 0.0f}, UtfStringView(text.c_str(), text.size()), kAllocatorTextColour, "");
    }
    if (!GetDetailAllocator().empty()) {
        const UtfString text = BuildDetailsText(now);
        screen.AddText({0.0f, 0.0f}, UtfStringView(text.c_str(), text.size()), kAllocatorTextColour, "");
    }
}

} // namespace Vant
