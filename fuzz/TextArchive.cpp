// The text archive over arbitrary bytes, read record after record into a reflected world of every
// kind of value: a bad text is an error, never a crash, and what was read writes a text that reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/serialization/TextSerializer.h"
#include "vuz/vant/serialization/tests/TestWorld.h"

namespace {

Vant::TypeRegistry& Registry() { return SerializerWorld::SharedWorldRegistry(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vant::TypeRegistry& registry = Registry();
    const Vant::Type& type = *registry.GetType<SerializerWorld::World>();

    Vant::MemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.Seek(0, 0);
    Vant::TextSerializer reader(stream, Vant::Serializer::kReading, &registry);
    // Each call reads one record; the stream moves on or the records are done.
    for (std::size_t calls = 0; calls <= size; ++calls) {
        const std::int64_t before = stream.Tell();
        SerializerWorld::World world;
        if (!reader.Serialize(type, &world)) {
            if (stream.Tell() == before)
                break;
            continue;
        }
        Vant::MemoryStream text;
        {
            Vant::TextSerializer writer(text, Vant::Serializer::kWriting, &registry);
            if (!writer.Serialize(type, &world))
                std::abort();
        }
        text.Seek(0, 0);
        Vant::TextSerializer again(text, Vant::Serializer::kReading, &registry);
        SerializerWorld::World copy;
        if (!again.Serialize(type, &copy))
            std::abort();
    }
    return 0;
}
