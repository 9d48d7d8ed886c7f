// The binary archive over arbitrary bytes, read record after record into a reflected world of every
// kind of value: a bad archive is an error, never a crash, and what was read writes an archive that
// reads back under every option set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vuz/vant/base/MemoryStream.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/serialization/BinarySerializer.h"
#include "vuz/vant/serialization/tests/TestWorld.h"

namespace {

Vant::TypeRegistry& Registry() { return SerializerWorld::SharedWorldRegistry(); }

void WriteAndReadBack(const Vant::Type& type, SerializerWorld::World& world, std::uint32_t options) {
    Vant::MemoryStream bytes;
    {
        Vant::BinarySerializer writer(bytes, Vant::Serializer::kWriting, options, &Registry());
        if (!writer.Serialize(type, &world))
            std::abort();
    }
    bytes.Seek(0, 0);
    Vant::BinarySerializer again(bytes, Vant::Serializer::kReading, options, &Registry());
    SerializerWorld::World copy;
    if (!again.Serialize(type, &copy))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vant::TypeRegistry& registry = Registry();
    const Vant::Type& type = *registry.GetType<SerializerWorld::World>();

    Vant::MemoryStream stream;
    stream.Write(data, static_cast<std::int64_t>(size));
    stream.Seek(0, 0);
    try {
        Vant::BinarySerializer reader(stream, Vant::Serializer::kReading, Vant::BinarySerializer::kDefaultOptions,
                                      &registry);
        // Every record read takes at least one byte.
        for (std::size_t calls = 0; calls <= size; ++calls) {
            SerializerWorld::World world;
            if (!reader.Serialize(type, &world))
                break;
            for (std::uint32_t options : {1u, 3u, 5u, 7u})
                WriteAndReadBack(type, world, options);
        }
    } catch (const Vant::SerializeException&) {
        // A header this version does not read.
    }
    return 0;
}
