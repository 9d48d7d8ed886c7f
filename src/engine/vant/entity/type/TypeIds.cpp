#include "engine/vant/entity/type/TypeIds.h"

#include <string>

#include "engine/vant/entity/MaskNames.h"
#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/SingletonFactory.h"
#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/serialization/Serializer.h"

namespace Vant {

TypeIds::TypeIds() = default;
TypeIds::~TypeIds() = default;

TypeIds& TypeIds::GetInstance() { return *GetSingletonRegistry()->GetOrCreate<TypeIds>(); }

std::uint64_t TypeIds::GetOrCreateTypeId(UtfStringView name) {
    const std::uint32_t hash = StringHash::CalcHash(name);
    if (auto it = m_idsByName.FindForward(hash); it != m_idsByName.end())
        return it->second;
    if (m_nextId >= kMaxTypes) {
        std::string message = "ERROR: trying to create new type: '";
        message.append(name.data(), name.size());
        message += "' but max type limit=" + std::to_string(kMaxTypes) + " was reached!";
        Abort(message.c_str(), "engine/vant/entity/type/TypeIds:79");
    }
    const std::uint64_t id = m_nextId++;
    m_namesById[id] = UtfString(name);
    m_idsByName[hash] = id;
    return id;
}

std::uint64_t TypeIds::GetTypeId(UtfStringView name) const {
    auto it = m_idsByName.FindForward(StringHash::CalcHash(name));
    return it == m_idsByName.end() ? 0 : it->second;
}

bool TypeIds::HasType(UtfStringView name) const { return GetTypeId(name) != 0; }

const UtfString& TypeIds::GetTypeName(std::uint64_t id) const {
    static const UtfString empty;
    auto it = m_namesById.FindForward(id);
    return it == m_namesById.end() ? empty : it->second;
}

std::uint64_t ParseTypeMask(const TypeIds& ids, UtfStringView text) {
    std::uint64_t mask = 0;
    ForEachMaskName(text, [&](UtfStringView name) { mask |= TypeIds::ToMask(ids.GetTypeId(name)); });
    return mask;
}

std::uint64_t ParseTypeMask(UtfStringView text) { return ParseTypeMask(TypeIds::GetInstance(), text); }

UtfString FormatTypeMask(const TypeIds& ids, std::uint64_t mask) {
    UtfString text;
    bool first = true;
    for (std::uint64_t bit = 0; bit < 64; ++bit) {
        if ((mask & (std::uint64_t{1} << bit)) == 0)
            continue;
        if (!first)
            text += UtfString("|");
        text += ids.GetTypeName(bit);
        first = false;
    }
    return text;
}

UtfString FormatTypeMask(std::uint64_t mask) { return FormatTypeMask(TypeIds::GetInstance(), mask); }

bool SerializeTypeMaskField(Serializer& serializer, void* value, const char* name, const Field&) {
    auto* mask = static_cast<std::uint64_t*>(value);
    if (serializer.IsBinary())
        return serializer.Serialize<std::uint64_t>(name, *mask);
    UtfString text = FormatTypeMask(*mask);
    if (!serializer.Serialize<UtfString>(name, text))
        return false;
    if (serializer.IsReading())
        *mask = ParseTypeMask(UtfStringView(text));
    return true;
}

} // namespace Vant
