#include "vuz/vant/reflection/EnumInfo.h"

#include <functional>
#include <utility>

#include "vuz/vant/reflection/NamedValue.h"
#include "vuz/vant/reflection/PrimitiveValue.h"
#include "vuz/vant/reflection/Type.h"

namespace Vant {

EnumInfo::~EnumInfo() { ReleaseValues(); }

EnumInfo::EnumInfo(EnumInfo&& other) noexcept
    : m_converter(other.m_converter), m_names(std::move(other.m_names)), m_values(std::move(other.m_values)),
      m_underlying(other.m_underlying) {
    other.m_converter = nullptr;
    other.m_names.clear();
    other.m_values.clear();
}

EnumInfo& EnumInfo::operator=(EnumInfo&& other) noexcept {
    if (this != &other) {
        ReleaseValues();
        m_converter = other.m_converter;
        m_names = std::move(other.m_names);
        m_values = std::move(other.m_values);
        m_underlying = other.m_underlying;
        other.m_converter = nullptr;
        other.m_names.clear();
        other.m_values.clear();
    }
    return *this;
}

void EnumInfo::ReleaseValues() {
    for (OwnedValue& value : m_values) {
        if (!value.object)
            continue;
        if (m_underlying)
            m_underlying->Destroy(value.object);
        value.allocator->Free(value.object);
    }
    m_values.clear();
}

void EnumInfo::Clear() {
    ReleaseValues();
    m_names.clear();
}

void EnumInfo::AddValue(UtfString name, const void* value) {
    if (!m_underlying)
        return;
    Allocator* core = GetAllocatorCore();
    const std::uint64_t size = m_underlying->GetSize();
    void* copy = core->Allocate(size);
    if (!copy)
        throw std::bad_alloc();
    m_underlying->CopyConstruct(copy, value);
    try {
        m_values.push_back(OwnedValue{core, copy});
    } catch (...) {
        m_underlying->Destroy(copy);
        core->Free(copy);
        throw;
    }
    try {
        m_names.push_back(std::move(name));
    } catch (...) {
        OwnedValue last = m_values.back();
        m_values.pop_back();
        m_underlying->Destroy(last.object);
        last.allocator->Free(last.object);
        throw;
    }
}

void EnumInfo::SetValues(const NamedValue* entries, std::size_t count) {
    if (!m_converter)
        throw std::bad_function_call();
    Clear();
    for (std::size_t i = 0; i < count; ++i) {
        long long integer = 0;
        if (!GetIntegerValue(entries[i].value, integer))
            continue;
        PrimitiveValue converted = m_converter(integer);
        AddValue(entries[i].name, GetValueAddress(converted));
    }
}

const void* EnumInfo::FindValueByName(UtfStringView name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (UtfStringView(m_names[i]) == name)
            return m_values[i].object;
    return nullptr;
}

UtfStringView EnumInfo::FindNameByValue(const void* value) const {
    if (m_underlying)
        for (std::size_t i = 0; i < m_values.size(); ++i)
            if (m_underlying->Compare(value, m_values[i].object) == 0)
                return m_names[i];
    return UtfStringView();
}

} // namespace Vant
