#include "vuz/vant/serialization/ByteVectorSerializer.h"

#include <cstdint>
#include <limits>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/reflection/SerializeException.h"
#include "vuz/vant/serialization/SerializationArchive.h"
#include "vuz/vant/serialization/Serializer.h"
#include "vuz/vant/serialization/SerializerCustomizer.h"

namespace Vant {

bool SerializeByteVector(Serializer& serializer, void* value, const char* name, const Type&) {
    Vector<unsigned char>& bytes = *static_cast<Vector<unsigned char>*>(value);
    SerializerCustomizer& customizer = serializer.GetCustomizer();
    SerializationArchive& archive = serializer.GetArchive();

    if (serializer.GetDirection() == Serializer::kWriting) {
        // The count is 32 bits wide: a longer vector would be cut short without a word.
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
            throw SerializeException(
                UtfString::Format("Byte vector `%s` holds more than 4294967295 bytes", name ? name : "").c_str());
        const std::uint32_t count = static_cast<std::uint32_t>(bytes.size());
        customizer.SerializeElementCount(serializer, value, count);
        archive.SerializeBinary(name, count, bytes.data());
        return true;
    }

    const std::uint32_t count = customizer.SerializeElementCount(serializer, value, 0);
    const std::int64_t stored = archive.GetBinarySize(name, count);
    if (stored < 0)
        return true;
    bytes.clear();
    // An empty block still goes to the archive (it reads no byte), so that a text archive
    // consumes its entry.
    bytes.resize(static_cast<std::size_t>(stored), 0);
    archive.SerializeBinary(name, static_cast<std::uint64_t>(stored), bytes.data());
    return true;
}

} // namespace Vant
