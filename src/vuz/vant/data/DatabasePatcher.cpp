#include "vuz/vant/data/DatabasePatcher.h"

#include <charconv>

#include "vuz/vant/base/NumberText.h"
#include "vuz/vant/data/Database.h"
#include "vuz/vant/data/PTree.h"

namespace Vant::Detail {

namespace {

constexpr const char* kStrings = "Strings";
constexpr const char* kFloats = "Floats";
constexpr const char* kIntegers = "Integers";
constexpr const char* kVectors = "Vectors";

template <class T> bool ParseNumber(const UtfString& text, T& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

bool ReadFloat(const PTree& record, const char* name, float& out) {
    const PTree* child = record.FindChild(name);
    return !child || ParseNumber(child->GetValue(), out);
}

PTree& AddRecord(PTree& list, const char* type, const UtfString& key) {
    PTree& record = list.AddChild(type, UtfStringView());
    record.AddChild("key", key);
    return record;
}

} // namespace

DatabasePatcher::DatabasePatcher(Database& target) : m_target(target) {
    for (std::size_t i = 0, count = target.GetCount(); i != count; ++i) {
        const UtfString& key = target.GetKey(i);
        const Database::Value& value = target.GetValue(i);
        if (const UtfString* text = value.GetIf<UtfString>())
            m_strings.push_back(StringData{key, *text});
        else if (const float* number = value.GetIf<float>())
            m_floats.push_back(FloatData{key, *number});
        else if (const std::int32_t* integer = value.GetIf<std::int32_t>())
            m_integers.push_back(IntData{key, *integer});
        else if (const Math::Vector3* vector = value.GetIf<Math::Vector3>())
            m_vectors.push_back(Vector3Data{key, *vector});
    }
}

void DatabasePatcher::Finish() {
    for (const StringData& record : m_strings)
        m_target.SetString(record.key, record.value);
    for (const FloatData& record : m_floats)
        m_target.SetFloat(record.key, record.value);
    for (const IntData& record : m_integers)
        m_target.SetInt(record.key, record.value);
    for (const Vector3Data& record : m_vectors)
        m_target.SetVector(record.key, record.value);
    m_strings.clear();
    m_floats.clear();
    m_integers.clear();
    m_vectors.clear();
}

void DatabasePatcher::WriteTree(PTree& node) const {
    PTree& strings = node.AddChild(kStrings, UtfStringView());
    for (const StringData& record : m_strings)
        AddRecord(strings, "StringData", record.key).AddChild("value", record.value);
    PTree& floats = node.AddChild(kFloats, UtfStringView());
    for (const FloatData& record : m_floats)
        AddRecord(floats, "FloatData", record.key).AddChild("value", FloatToString(record.value));
    PTree& integers = node.AddChild(kIntegers, UtfStringView());
    for (const IntData& record : m_integers)
        AddRecord(integers, "IntData", record.key).AddChild("value", ToString(record.value));
    PTree& vectors = node.AddChild(kVectors, UtfStringView());
    for (const Vector3Data& record : m_vectors) {
        PTree& value = AddRecord(vectors, "Vector3Data", record.key).AddChild("value", UtfStringView());
        value.AddChild("x", FloatToString(record.value.x));
        value.AddChild("y", FloatToString(record.value.y));
        value.AddChild("z", FloatToString(record.value.z));
    }
}

bool DatabasePatcher::ReadTree(const PTree& node) {
    bool ok = true;
    if (const PTree* list = node.FindChild(kStrings)) {
        m_strings.clear();
        for (const PTree::Entry& record : *list)
            m_strings.push_back(StringData{record.second.GetString("key", ""), record.second.GetString("value", "")});
    }
    if (const PTree* list = node.FindChild(kFloats)) {
        m_floats.clear();
        for (const PTree::Entry& record : *list) {
            FloatData data{record.second.GetString("key", ""), 0.0f};
            if (ReadFloat(record.second, "value", data.value))
                m_floats.push_back(std::move(data));
            else
                ok = false;
        }
    }
    if (const PTree* list = node.FindChild(kIntegers)) {
        m_integers.clear();
        for (const PTree::Entry& record : *list) {
            IntData data{record.second.GetString("key", ""), 0};
            const PTree* value = record.second.FindChild("value");
            if (!value || ParseNumber(value->GetValue(), data.value))
                m_integers.push_back(std::move(data));
            else
                ok = false;
        }
    }
    if (const PTree* list = node.FindChild(kVectors)) {
        m_vectors.clear();
        for (const PTree::Entry& record : *list) {
            Vector3Data data{record.second.GetString("key", ""), Math::Vector3()};
            const PTree* value = record.second.FindChild("value");
            if (!value || (ReadFloat(*value, "x", data.value.x) && ReadFloat(*value, "y", data.value.y) &&
                           ReadFloat(*value, "z", data.value.z)))
                m_vectors.push_back(std::move(data));
            else
                ok = false;
        }
    }
    return ok;
}

} // namespace Vant::Detail
