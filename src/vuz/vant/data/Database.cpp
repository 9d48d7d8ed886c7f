#include "vuz/vant/data/Database.h"

#include "vuz/vant/base/Errors.h"
#include "vuz/vant/base/StringHash.h"

namespace Vant {

namespace {

constexpr const char* kDatabaseLocation = "vuz/vant/data/Database";

[[noreturn]] void MissingValue(const char* kindName, UtfStringView key) {
    UtfString message("There is no ");
    message += kindName;
    message += " value for key: `";
    message += key;
    message += "`";
    Abort(message.c_str(), kDatabaseLocation);
}

} // namespace

std::uint32_t Database::HashKey(UtfStringView key) { return StringHash::CalcHash(key); }

const Database::Value* Database::Find(std::uint32_t keyHash) const {
    for (std::size_t i = 0, count = m_keys.size(); i != count; ++i) {
        if (m_keys[i] == keyHash)
            return &m_values[i];
    }
    return nullptr;
}

Database::Value* Database::Find(std::uint32_t keyHash) {
    return const_cast<Value*>(static_cast<const Database*>(this)->Find(keyHash));
}

void Database::Store(UtfStringView key, Value&& value) {
    if (value.IsEmpty())
        return;
    if (Value* entry = Find(HashKey(key))) {
        *entry = std::move(value);
        return;
    }
    m_keys.push_back(HashKey(key));
    m_values.push_back(std::move(value));
    m_names.emplace_back(key);
}

void Database::Set(UtfStringView key, const Value& value) { Store(key, Value(value)); }
void Database::SetInt(UtfStringView key, std::int32_t value) { Store(key, Value(value)); }
void Database::SetFloat(UtfStringView key, float value) { Store(key, Value(value)); }
void Database::SetString(UtfStringView key, UtfStringView value) { Store(key, Value(UtfString(value))); }
void Database::SetVector(UtfStringView key, const Math::Vector3& value) { Store(key, Value(value)); }

const Database::Value* Database::FindKind(UtfStringView key, int kind) const {
    const Value* value = Find(HashKey(key));
    return value && value->GetIndex() == kind ? value : nullptr;
}

bool Database::HasKind(UtfStringView key, int kind) const { return FindKind(key, kind) != nullptr; }

std::int32_t Database::GetInt(UtfStringView key) const {
    const Value* value = FindKind(key, kInt);
    if (!value)
        MissingValue("int", key);
    return *value->GetIf<std::int32_t>();
}

float Database::GetFloat(UtfStringView key) const {
    const Value* value = FindKind(key, kFloat);
    if (!value)
        MissingValue("float", key);
    return *value->GetIf<float>();
}

const UtfString& Database::GetString(UtfStringView key) const {
    const Value* value = FindKind(key, kString);
    if (!value)
        MissingValue("string", key);
    return *value->GetIf<UtfString>();
}

const Math::Vector3& Database::GetVector(UtfStringView key) const {
    const Value* value = FindKind(key, kVector);
    if (!value)
        MissingValue("vector", key);
    return *value->GetIf<Math::Vector3>();
}

std::int32_t Database::GetIntOrDefault(UtfStringView key, std::int32_t fallback) const {
    const Value* value = FindKind(key, kInt);
    return value ? *value->GetIf<std::int32_t>() : fallback;
}

float Database::GetFloatOrDefault(UtfStringView key, float fallback) const {
    const Value* value = FindKind(key, kFloat);
    return value ? *value->GetIf<float>() : fallback;
}

UtfString Database::GetStringOrDefault(UtfStringView key, UtfStringView fallback) const {
    const Value* value = FindKind(key, kString);
    return value ? *value->GetIf<UtfString>() : UtfString(fallback);
}

bool Database::RemoveKey(std::uint32_t keyHash) {
    for (std::size_t i = 0, count = m_keys.size(); i != count; ++i) {
        if (m_keys[i] == keyHash) {
            m_keys.erase(m_keys.begin() + i);
            m_values.erase(m_values.begin() + i);
            m_names.erase(m_names.begin() + i);
            return true;
        }
    }
    return false;
}

void Database::Clear() {
    m_keys.clear();
    m_values.clear();
    m_names.clear();
}

Vector<UtfString> Database::GetFloatKeys() const {
    Vector<UtfString> keys;
    for (std::size_t i = 0, count = m_values.size(); i != count; ++i) {
        if (m_values[i].GetIndex() == kFloat)
            keys.push_back(m_names[i]);
    }
    return keys;
}

UtfString Database::ValueToString(const Value& value) {
    switch (value.GetIndex()) {
    case kInt:
        return UtfString::Format("%d", *value.GetIf<std::int32_t>());
    case kFloat:
        return UtfString::Format("%.3f", *value.GetIf<float>());
    case kString:
        return *value.GetIf<UtfString>();
    case kVector: {
        const Math::Vector3& v = *value.GetIf<Math::Vector3>();
        return UtfString::Format("%.3f %.3f %.3f", v.x, v.y, v.z);
    }
    default:
        return UtfString();
    }
}

UtfString Database::ToString() const {
    UtfString text;
    for (std::size_t i = 0, count = m_values.size(); i != count; ++i) {
        text += m_names[i];
        text += " : ";
        text += ValueToString(m_values[i]);
        text += " \n";
    }
    return text;
}

void Database::MergeFrom(const Database& other) {
    // Merging into itself would change nothing; the early exit also keeps the source stable while
    // entries are appended.
    if (&other == this)
        return;
    for (std::size_t i = 0, count = other.m_values.size(); i != count; ++i)
        Store(other.m_names[i], Value(other.m_values[i]));
}

Database Database::FromLuaTable(const Vector<ScriptTableEntry>& table) {
    Database database;
    for (const ScriptTableEntry& entry : table) {
        if (const bool* flag = entry.value.GetIf<bool>())
            database.SetInt(entry.key, *flag ? 1 : 0);
        else if (const double* number = entry.value.GetIf<double>())
            database.SetFloat(entry.key, static_cast<float>(*number));
        else if (const UtfString* text = entry.value.GetIf<UtfString>())
            database.SetString(entry.key, *text);
    }
    return database;
}

} // namespace Vant
