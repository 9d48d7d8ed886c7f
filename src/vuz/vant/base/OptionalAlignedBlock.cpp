#include "vuz/vant/base/OptionalAlignedBlock.h"

#include <cstring>

#include "vuz/vant/base/Allocator.h"

namespace Vant {

void ReleaseOptionalAlignedBlock(OptionalAlignedBlock& holder) {
    if (!holder.m_engaged)
        return;
    if (holder.m_object) {
        void* raw;
        std::memcpy(&raw, static_cast<char*>(holder.m_object) - 16, sizeof(raw));
        GetAllocatorCore()->Free(raw);
    }
    holder.m_engaged = false;
    holder.m_object = nullptr;
}

} // namespace Vant
