#pragma once

#include <utility>

#include "vuz/vant/base/StringHash.h"
#include "vuz/vant/base/UtfString.h"

namespace Vant {

// An entity's name and group name, free texts that need not be unique, with their hashes beside
// them: every lookup compares hashes only. IdSystem sets the hashes from the texts when a component
// is created; code that changes a text later sets the matching hash itself.
struct IdComponent {
    IdComponent() = default;
    explicit IdComponent(UtfString entityName)
        : name(std::move(entityName)), nameHash(StringHash::CalcHash(UtfStringView(name))) {}
    IdComponent(UtfString entityName, UtfString groupName)
        : name(std::move(entityName)), group(std::move(groupName)), nameHash(StringHash::CalcHash(UtfStringView(name))),
          groupHash(StringHash::CalcHash(UtfStringView(group))) {}

    UtfString name;
    UtfString group;
    StringHash nameHash;
    StringHash groupHash;
};

} // namespace Vant
