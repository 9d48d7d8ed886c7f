#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/base/UtfStringView.h"
#include "vuz/vant/compat/FlatMap.h"

namespace Vant {

class Field;
class Serializer;

// Entity type names to ids 1..63, so that a set of types is one 64-bit mask (bit n for id n).
// Id 0 means no type. Names are keyed by their 32-bit hash only: two names with the same hash
// share an id. The registry only grows; it takes no lock, so names are created at start-up or on
// the logic thread while nothing looks names up elsewhere.
class TypeIds {
public:
    static constexpr std::uint64_t kMaxTypes = 64;

    TypeIds();
    ~TypeIds();
    TypeIds(const TypeIds&) = delete;
    TypeIds& operator=(const TypeIds&) = delete;

    // The process-wide registry, made on first use.
    static TypeIds& GetInstance();

    // The name's id, registering it when new; a 64th name ends the process.
    std::uint64_t GetOrCreateTypeId(UtfStringView name);
    // The name's id, 0 when it is not registered.
    std::uint64_t GetTypeId(UtfStringView name) const;
    bool HasType(UtfStringView name) const;
    // The registered name, or a shared empty text for an unknown id.
    const UtfString& GetTypeName(std::uint64_t id) const;
    // How many ids are given out.
    std::size_t GetCount() const { return m_namesById.size(); }

    // The bit of an id; 0 for id 0.
    static std::uint64_t ToMask(std::uint64_t id) { return id == 0 ? 0 : (std::uint64_t{1} << (id % 64)); }

private:
    FlatMap<std::uint32_t, std::uint64_t> m_idsByName;
    FlatMap<std::uint64_t, UtfString> m_namesById;
    std::uint64_t m_nextId = 1;
};

// "|"-separated type names to a mask; pieces are not trimmed, unknown names and empty pieces add
// nothing.
std::uint64_t ParseTypeMask(const TypeIds& ids, UtfStringView text);
std::uint64_t ParseTypeMask(UtfStringView text);
// The names of the set bits from bit 0 up, joined by "|"; 0 gives the empty text.
UtfString FormatTypeMask(const TypeIds& ids, std::uint64_t mask);
UtfString FormatTypeMask(std::uint64_t mask);
// Field text form of a 64-bit type mask, against the process-wide registry.
bool SerializeTypeMaskField(Serializer& serializer, void* value, const char* name, const Field& field);

} // namespace Vant
