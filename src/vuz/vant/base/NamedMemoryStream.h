#pragma once

#include <string>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/MemoryStream.h"

namespace Vant {

// A memory stream with a name (usually the file its bytes came from).
class NamedMemoryStream : public MemoryStream {
public:
    using Name = std::basic_string<char, std::char_traits<char>, StlAllocatorProxy<char>>;

    NamedMemoryStream() = default;
    explicit NamedMemoryStream(UtfStringView name, std::int64_t capacity = kDefaultCapacity);
    ~NamedMemoryStream() override;

    const Name& GetName() const { return m_name; }
    void SetName(UtfStringView name);

private:
    Name m_name;
};

} // namespace Vant
