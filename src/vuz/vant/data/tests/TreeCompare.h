#pragma once

#include <string>

#include "vuz/vant/compat/Vector.h"
#include "vuz/vant/data/PTree.h"

namespace VantTest {

// Keys, values, attributes and order, compared without recursion.
inline bool SameTree(const Vant::PTree& a, const Vant::PTree& b) {
    Vant::Vector<std::pair<const Vant::PTree*, const Vant::PTree*>> pending;
    pending.emplace_back(&a, &b);
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        if (x->GetValue() != y->GetValue() || x->GetAttributes() != y->GetAttributes() ||
            x->GetChildCount() != y->GetChildCount())
            return false;
        for (auto i = x->begin(), j = y->begin(); i != x->end(); ++i, ++j) {
            if (i->first != j->first)
                return false;
            pending.emplace_back(&i->second, &j->second);
        }
    }
    return true;
}

// A one-line picture of a tree for failure messages: key=value(@attr=v){children}.
inline void DumpTree(const Vant::PTree& tree, std::string& out) {
    for (const auto& [name, value] : tree.GetAttributes())
        out += "@" + std::string(name.c_str()) + "=" + std::string(value.data(), value.size());
    for (const auto& [key, child] : tree) {
        out += "[" + std::string(key.data(), key.size()) + "=" +
               std::string(child.GetValue().data(), child.GetValue().size());
        if (child.HasChildren() || !child.GetAttributes().empty()) {
            out += "{";
            DumpTree(child, out);
            out += "}";
        }
        out += "]";
    }
}

inline std::string Dump(const Vant::PTree& tree) {
    std::string out;
    DumpTree(tree, out);
    return out;
}

} // namespace VantTest
