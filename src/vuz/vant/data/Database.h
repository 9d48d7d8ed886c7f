#pragma once

#include <cstddef>
#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Variant.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

// Typed key/value store. Entries keep the order in which their keys first arrived; a key is the
// 32-bit FNV-1a of its text and keys are told apart by that hash alone. Each key holds one entry of
// one kind: storing a value of another kind under a key replaces the entry and its kind.
class Database {
public:
    // The kind of an entry is the index of its alternative: 1 integer, 2 float, 3 string, 4 vector.
    using Value = Variant<std::int32_t, float, UtfString, Math::Vector3>;
    enum Kind : int { kInt = 1, kFloat = 2, kString = 3, kVector = 4 };

    // One value of a script table: a boolean, a number or a text.
    using ScriptValue = Variant<bool, double, UtfString>;
    struct ScriptTableEntry {
        UtfString key;
        ScriptValue value;
    };

    Database() = default;
    Database(const Database&) = default;
    Database(Database&&) noexcept = default;
    Database& operator=(const Database&) = default;
    Database& operator=(Database&&) noexcept = default;

    static std::uint32_t HashKey(UtfStringView key);

    // Stores the value under the key; an empty value is ignored.
    void Set(UtfStringView key, const Value& value);
    void SetInt(UtfStringView key, std::int32_t value);
    void SetFloat(UtfStringView key, float value);
    void SetString(UtfStringView key, UtfStringView value);
    void SetVector(UtfStringView key, const Math::Vector3& value);

    bool HasInt(UtfStringView key) const { return HasKind(key, kInt); }
    bool HasFloat(UtfStringView key) const { return HasKind(key, kFloat); }
    bool HasString(UtfStringView key) const { return HasKind(key, kString); }
    bool HasVector(UtfStringView key) const { return HasKind(key, kVector); }

    // A missing key, or an entry of another kind, ends the process.
    std::int32_t GetInt(UtfStringView key) const;
    float GetFloat(UtfStringView key) const;
    const UtfString& GetString(UtfStringView key) const;
    const Math::Vector3& GetVector(UtfStringView key) const;

    // The value when the entry has that kind, else the default.
    std::int32_t GetIntOrDefault(UtfStringView key, std::int32_t fallback) const;
    float GetFloatOrDefault(UtfStringView key, float fallback) const;
    UtfString GetStringOrDefault(UtfStringView key, UtfStringView fallback) const;

    // The entry of the key hash, or null.
    const Value* Find(std::uint32_t keyHash) const;
    Value* Find(std::uint32_t keyHash);
    // Removes the entry of the key hash whatever its kind; false when there was none.
    bool RemoveKey(std::uint32_t keyHash);
    void Clear();

    // Entries in order, as (key text, value).
    std::size_t GetCount() const { return m_keys.size(); }
    const UtfString& GetKey(std::size_t index) const { return m_names[index]; }
    const Value& GetValue(std::size_t index) const { return m_values[index]; }
    // Keys of the float entries, in entry order.
    Vector<UtfString> GetFloatKeys() const;

    // One line "key : value \n" per entry, in entry order.
    UtfString ToString() const;
    // The text of one value: integers in decimal, floats and vector components with three decimals.
    static UtfString ValueToString(const Value& value);

    // Copies every entry of the other database here, key by key; an entry of the same key is
    // replaced, whatever its kind.
    void MergeFrom(const Database& other);

    // Writing a reflected object's fields (WriteFields) and reading them back belong here too;
    // they need the reflection core and the value text forms of the serializers.

    // A database of a script table: a boolean becomes the integer 1 or 0, a number a float, a text
    // a string.
    static Database FromLuaTable(const Vector<ScriptTableEntry>& table);

private:
    bool HasKind(UtfStringView key, int kind) const;
    const Value* FindKind(UtfStringView key, int kind) const;
    void Store(UtfStringView key, Value&& value);

    Vector<std::uint32_t> m_keys;
    Vector<Value> m_values;
    Vector<UtfString> m_names;
};

} // namespace Vant
