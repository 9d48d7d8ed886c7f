#pragma once

#include <cstdint>

#include "vuz/vant/base/UtfString.h"
#include "vuz/vant/compat/Vector.h"

namespace Vant {

// Flags of a pair of collision groups.
inline constexpr std::int32_t kPhysicsPairNotify = 1;
inline constexpr std::int32_t kPhysicsPairModify = 2;
inline constexpr std::int32_t kPhysicsPairCollide = 4;
inline constexpr std::int32_t kPhysicsPairCcd = 8;

struct PhysicsGroupPair {
    UtfString groupA;
    UtfString groupB;
    std::int32_t flags = 0;
};

struct PhysicsMaterial {
    UtfString name;
    float staticFriction = 1.0f;
    float dynamicFriction = 1.0f;
    float restitution = 1.0f;
    UtfString frictionCombineMode;
    UtfString restitutionCombineMode;
    float density = 1.0f;
    float buoyancy = 1.0f;
};

// What the physics object is made from: collision group names, the pair table and the materials,
// each in file order.
struct PhysicsTables {
    Vector<UtfString> groupNames;
    Vector<PhysicsGroupPair> pairs;
    Vector<PhysicsMaterial> materials;

    // Before the files are read: the group "default", the pair (default, default, notify|collide)
    // and the material "default".
    static PhysicsTables MakeBuiltIn();
};

// The collision matrix, comma-separated: the header names the column groups (its first cell is not
// used), each further line is a row group and one cell per column, whose '|'-separated words
// "notify", "modify", "collide" and "ccd" set the flags. The file is outside input: a row with more
// cells than the header or without a group name is reported with `source` and its line and skipped.
// A text without a header line leaves the tables as they were and gives false.
bool ParseCollisionMatrix(UtfStringView text, UtfStringView source, Vector<UtfString>& groupNames,
                          Vector<PhysicsGroupPair>& pairs);
// The key/value text whose node "PhysicsMaterials" holds one child per material. Syntax errors are
// reported by the reader with their lines; a material with a number that is no number is reported
// and skipped. Without that node the materials stay as they were and the result is false.
bool ParsePhysicsMaterials(UtfStringView text, UtfStringView source, Vector<PhysicsMaterial>& materials);

} // namespace Vant
