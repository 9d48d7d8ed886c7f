#pragma once

#include <cstdint>

#include "vuz/vant/base/UniquePtr.h"

namespace Vant {
class MemoryStream;
class TextSerializer;
} // namespace Vant

namespace Marrowlance {

// A text serializer with the memory stream it reads or writes, both on the allocator core. The
// serializer is released before the stream: a writing serializer may still write when it finishes.
class SerializerOverMemory {
public:
    // An empty stream and a serializer over it in the given direction.
    explicit SerializerOverMemory(std::uint32_t direction);
    ~SerializerOverMemory();
    SerializerOverMemory(const SerializerOverMemory&) = delete;
    SerializerOverMemory& operator=(const SerializerOverMemory&) = delete;

    Vant::TextSerializer& GetSerializer() const { return *m_serializer; }
    Vant::MemoryStream& GetStream() const { return *m_stream; }

private:
    Vant::UniquePtr<Vant::MemoryStream> m_stream;
    Vant::UniquePtr<Vant::TextSerializer> m_serializer;
};

} // namespace Marrowlance
