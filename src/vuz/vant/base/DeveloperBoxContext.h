#pragma once

#include <cstdint>

namespace Vant {

// Process-wide state of the box: the user's "Ignore 5" and "Ignore all" choices per location.
class DeveloperBoxContext {
public:
    static DeveloperBoxContext* GetInstance();

    // Records the count for the current location, unless it is the empty location.
    void SetIgnoreCount(int count);
    int GetIgnoreCount(std::uint32_t locationHash) const;
    void SetCurrentLocation(std::uint32_t locationHash);
    std::uint32_t GetCurrentLocation() const;
    // Takes one ignored report of the location: true when it is to be skipped.
    bool ConsumeIgnore(std::uint32_t locationHash);

    DeveloperBoxContext();
    ~DeveloperBoxContext();

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace Vant
