#include "vuz/vant/base/DeveloperBoxContext.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

namespace {
constexpr int kIgnoreForever = 255;
}

struct DeveloperBoxContext::Impl {
    mutable std::mutex mutex;
    std::unordered_map<std::uint32_t, int> ignoreCounts;
    // Shared by every thread: a button records its count under the location of the box shown last.
    std::atomic<std::uint32_t> currentLocation{StringHash::kOffsetBasis};
};

DeveloperBoxContext::DeveloperBoxContext() : m_impl(new Impl) {}

DeveloperBoxContext::~DeveloperBoxContext() { delete m_impl; }

DeveloperBoxContext* DeveloperBoxContext::GetInstance() {
    static DeveloperBoxContext* const instance = GetSingletonRegistry()->GetOrCreate<DeveloperBoxContext>();
    return instance;
}

void DeveloperBoxContext::SetIgnoreCount(int count) {
    const StringHash location(m_impl->currentLocation.load());
    if (location.IsEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->ignoreCounts[location.GetHash()] = count;
}

int DeveloperBoxContext::GetIgnoreCount(std::uint32_t locationHash) const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const auto found = m_impl->ignoreCounts.find(locationHash);
    return found == m_impl->ignoreCounts.end() ? 0 : found->second;
}

void DeveloperBoxContext::SetCurrentLocation(std::uint32_t locationHash) {
    m_impl->currentLocation.store(locationHash);
}

std::uint32_t DeveloperBoxContext::GetCurrentLocation() const { return m_impl->currentLocation.load(); }

bool DeveloperBoxContext::ConsumeIgnore(std::uint32_t locationHash) {
    if (StringHash(locationHash).IsEmpty())
        return false;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const auto found = m_impl->ignoreCounts.find(locationHash);
    if (found == m_impl->ignoreCounts.end() || found->second <= 0)
        return false;
    // "Ignore all" never runs out.
    if (found->second != kIgnoreForever)
        --found->second;
    return true;
}

} // namespace Vant
