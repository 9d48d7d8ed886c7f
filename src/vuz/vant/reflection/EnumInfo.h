#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vuz/vant/base/Allocator.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

struct PrimitiveValue;
class Type;

// A name with a value, as data files and attributes list the entries of an enumeration.
struct NamedValue;

// The entries of an enumeration: names in declaration order, each with a heap value of the
// underlying type.
class EnumInfo {
public:
    using Converter = PrimitiveValue (*)(std::int64_t value);

    EnumInfo() = default;
    ~EnumInfo();
    EnumInfo(const EnumInfo&) = delete;
    EnumInfo& operator=(const EnumInfo&) = delete;
    EnumInfo(EnumInfo&& other) noexcept;
    EnumInfo& operator=(EnumInfo&& other) noexcept;

    Type* GetUnderlyingType() const { return m_underlying; }
    void SetUnderlyingType(Type* type) { m_underlying = type; }
    Converter GetConverter() const { return m_converter; }
    void SetConverter(Converter converter) { m_converter = converter; }

    std::size_t GetCount() const { return m_names.size(); }
    const UtfString& GetName(std::size_t index) const { return m_names[index]; }
    const void* GetValue(std::size_t index) const { return m_values[index].object; }

    // Appends a name and a heap copy of the value (of the underlying type).
    void AddValue(UtfString name, const void* value);
    // Replaces every entry with the given ones, each integer value converted to the underlying
    // type. Throws std::bad_function_call without a converter; entries that hold no integer are
    // left out.
    void SetValues(const NamedValue* entries, std::size_t count);
    void Clear();

    // Exact, case-sensitive; null on a miss.
    const void* FindValueByName(UtfStringView name) const;
    // The first entry whose value the underlying type compares equal; an empty view on a miss.
    UtfStringView FindNameByValue(const void* value) const;

private:
    struct OwnedValue {
        Allocator* allocator;
        void* object;
    };

    void ReleaseValues();

    Converter m_converter = nullptr;
    std::vector<UtfString, StlAllocatorProxy<UtfString>> m_names;
    std::vector<OwnedValue, StlAllocatorProxy<OwnedValue>> m_values;
    Type* m_underlying = nullptr;
};

} // namespace Vant
