#pragma once

#include <cstddef>

namespace Vant {

// Engine aligned block: data on a 16-byte boundary, allocated through the process core with 24
// extra bytes. The word before the data holds the capacity, the word before that the address
// to free. The data is zero-filled.
void* AllocateAlignedBlock(std::size_t capacity);
void FreeAlignedBlock(void* data);
std::size_t GetAlignedBlockCapacity(const void* data);

} // namespace Vant
