#include "vuz/vant/base/PageAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace Vant {
namespace {

// munmap needs the length the region was mapped with; Free only gets the address.
struct RegionTable {
    std::mutex m_mutex;
    std::map<const void*, std::size_t> m_sizes;
};

RegionTable& Regions() {
    // Never destroyed: regions may be released by static destructors that run after ours would.
    static RegionTable* table = new RegionTable();
    return *table;
}

} // namespace

std::size_t GetPageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void* PageAllocator::Allocate(std::size_t size) {
    const std::size_t page = GetPageSize();
    if (size > ~std::size_t(0) - (page - 1))
        return nullptr;
    const std::size_t rounded = (size + page - 1) & ~(page - 1);
    if (rounded == 0)
        return nullptr;
    void* memory = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    RegionTable& regions = Regions();
    std::lock_guard<std::mutex> lock(regions.m_mutex);
    regions.m_sizes[memory] = rounded;
    return memory;
}

void PageAllocator::Free(void* pointer) {
    if (!pointer)
        return;
    std::size_t size = 0;
    {
        RegionTable& regions = Regions();
        std::lock_guard<std::mutex> lock(regions.m_mutex);
        auto it = regions.m_sizes.find(pointer);
        if (it == regions.m_sizes.end())
            return;
        size = it->second;
        regions.m_sizes.erase(it);
    }
    munmap(pointer, size);
}

std::size_t PageAllocator::GetRegionSize(const void* pointer) {
    RegionTable& regions = Regions();
    std::lock_guard<std::mutex> lock(regions.m_mutex);
    auto it = regions.m_sizes.find(pointer);
    return it == regions.m_sizes.end() ? 0 : it->second;
}

} // namespace Vant
