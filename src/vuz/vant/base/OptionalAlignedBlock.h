#pragma once

namespace Vant {

// An optional holder of an object allocated with an alignment above 16 bytes: such an object keeps
// the address of its raw block in the word 16 bytes before it. The objects need no destructor.
struct OptionalAlignedBlock {
    bool m_engaged = false;
    void* m_object = nullptr;
};

// When engaged, returns the raw block to the process allocator core and disengages the holder.
void ReleaseOptionalAlignedBlock(OptionalAlignedBlock& holder);

} // namespace Vant
