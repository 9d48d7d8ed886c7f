#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/math/Vector3.h"

namespace Vant {

class Database;
class PTree;

namespace Detail {

struct StringData {
    UtfString key;
    UtfString value;
};
struct FloatData {
    UtfString key;
    float value = 0.0f;
};
struct IntData {
    UtfString key;
    std::int32_t value = 0;
};
struct Vector3Data {
    UtfString key;
    Math::Vector3 value;
};

// The archive form of a database: its entries as four lists of {key, value} records, "Strings",
// "Floats", "Integers" and "Vectors". Made over a target whose entries fill the lists; Finish
// stores every record back into the target under its key.
class DatabasePatcher {
public:
    explicit DatabasePatcher(Database& target);
    DatabasePatcher(const DatabasePatcher&) = delete;
    DatabasePatcher& operator=(const DatabasePatcher&) = delete;

    void Finish();

    // Appends the four lists to the node: each list a child named after it, holding one child per
    // record ("StringData", "FloatData", "IntData", "Vector3Data") with "key" and "value"; a
    // vector value has "x", "y" and "z". Floats are written so that they read back exactly.
    void WriteTree(PTree& node) const;
    // Replaces each list that the node holds by the records found there. A record without "key"
    // or "value" takes an empty key or a zero value; a value that is no number skips its record
    // and makes the result false.
    bool ReadTree(const PTree& node);

    Vector<StringData> m_strings;
    Vector<FloatData> m_floats;
    Vector<IntData> m_integers;
    Vector<Vector3Data> m_vectors;

private:
    Database& m_target;
};

} // namespace Detail

} // namespace Vant
