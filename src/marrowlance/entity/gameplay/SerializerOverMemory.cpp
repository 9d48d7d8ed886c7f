#include "marrowlance/entity/gameplay/SerializerOverMemory.h"

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/serialization/TextSerializer.h"

namespace Marrowlance {

SerializerOverMemory::SerializerOverMemory(std::uint32_t direction)
    : m_stream(Vant::MakeUnique<Vant::MemoryStream>(Vant::GetAllocatorCore())),
      m_serializer(Vant::MakeUnique<Vant::TextSerializer>(Vant::GetAllocatorCore(), *m_stream, direction)) {}

SerializerOverMemory::~SerializerOverMemory() {
    m_serializer.reset();
    m_stream.reset();
}

} // namespace Marrowlance
